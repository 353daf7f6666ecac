#pragma once
// The text table: every text the player reads, in the same 11 languages, always in the same order.
// A text is `AllLanguages::<key>[Modules::indexLanguage]`, drawn with the font of the same index:
//
//   label->Set(AllLanguages::Text(AllLanguages::menuWaitMoment, i), AllLanguages::FontB(i));
//
// Keys name the screen first (menu..., play..., hero..., top..., rank..., shop..., other...,
// notifi...). A "?" in a text is replaced by a number by the page that shows it.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace mz {
class Font;
struct Sprite;
}  // namespace mz

namespace AllLanguages {

inline constexpr int kLanguageCount = 11;
using LangText = std::array<std::string, kLanguageCount>;

/// The game's display title, the same in every language.
extern const std::string gameName;

// ---- the languages ---------------------------------------------------------------------------
/// Each language's name, written in that language.
extern const std::array<std::string, kLanguageCount> listLanguage;
/// The short codes saved under "SaveSetLanguage" and produced from the device language.
extern const std::array<std::string, kLanguageCount> listLangShort;
/// A language whose flag is false is neither offered nor taken from a saved code or the device.
/// A build (or a test) may switch one off before start-up.
extern std::array<bool, kLanguageCount> listSupport;
/// Each language's letters as its badge in the language list shows them ("EN", "РУ", "日").
extern const std::array<std::string, kLanguageCount> listLangBadge;

/// One icon per language (may be shorter than the language list); filled by the resource list.
inline std::vector<std::shared_ptr<mz::Sprite>> listIconLang;
/// One font per language: A for titles, buttons and short labels, B for longer notes. Filled by the
/// resource list at start-up.
inline std::vector<std::shared_ptr<mz::Font>> listFontLangA;
inline std::vector<std::shared_ptr<mz::Font>> listFontLangB;

/// The index of a supported language by its short code, or -1.
int SupportedIndexOf(const std::string& code);
/// The text of `key` in language `index`.
const std::string& Text(const LangText& key, int index);
/// The fonts of language `index`; null while the resource list has not filled the lists.
std::shared_ptr<mz::Font> FontA(int index);
std::shared_ptr<mz::Font> FontB(int index);

/// A text of the table with its key, for checks over the whole table.
struct NamedText {
  const char* key;
  const LangText* text;
};
/// Every plain text of the table (the built and nested texts are not in it).
const std::vector<NamedText>& EveryText();
/// A nested table with its key: `rows[item][language]`.
struct NamedTable {
  const char* key;
  const LangText* rows;
  size_t count;
};
/// Every nested table.
const std::vector<NamedTable>& EveryTable();
/// Every built text, built by the call if it was not yet.
std::vector<NamedText> EveryBuiltText();

// ---- texts -----------------------------------------------------------------------------------
extern const LangText menuWaitMoment;    // "Wait a moment..."
extern const LangText topNoName;         // the name of a player who has none
extern const LangText topLoading;        // "Loading", animated with dots
extern const LangText notifiPermission;  // the start-up notice about the permissions asked
extern const LangText notifiButNext;     // the notice's button
extern const LangText notifiSaveFailed;  // saving was refused (read-only folder, full disk); tried again
extern const LangText notifiSaveOff;     // the saved file could not be read; this session saves nothing

// ---- built texts: made from gameName and Modules when first asked for, never at start-up ----------
const LangText& menuNoteInvite();  // the invitation bonus `Modules::coinBonusInvite` in a sentence
const LangText& menuInforDetail(); // the share text's first line: the game's name and what it is
const LangText& menuInforEnd();    // the share text's end: menuInforStart, the score, then this

// ---- texts of the run (all_languages_run.cpp) ---------------------------------------------------
extern const LangText menuTapToPlay, menuPlay, menuHighScore, menuApply, menuCancel, menuSetting;
extern const LangText playBonusTitle, playBonusContent, playBonusButton;  // the first-run bonus box
extern const LangText playSaveMe, playSaveMeAds;                          // the save-me buttons
extern const LangText playPause, playResume, playSetting, playGoHome, playStartIn;
extern const LangText playKeyNeed, playNoKeys;  // the not-enough-keys box; "?" is the price
extern const LangText playYouWin, playYouLose, playCoins;
extern const LangText playRecordOwn, playRecordFriend, playRecordCountry, playRecordWorld;  // records beaten
extern const LangText playSwipeLeft, playSwipeRight, playSwipeUp, playSwipeDown, playCatchFlyCam;  // tutorial
extern const LangText playUseHoverboard, playUseHoverbike;
extern const LangText playBoardsComing;  // "Hoverboards are coming soon!": the board key before boards exist
extern const LangText otherNewHighScore, otherTapContinue, topScore;
/// The texts above with their keys (part of EveryText).
const std::vector<NamedText>& RunTexts();

// ---- texts of the main menu and its boxes (all_languages_menu.cpp) -------------------------------
extern const LangText menuGetFree, menuTitleWeekReward, menuDetailWeekReward, menuUpVideo;  // "?" in the detail: the amount
extern const LangText menuMissions, menuChallenge, menuTitleMissions, menuTitleChallenge;
extern const LangText menuNoMissions, menuNoChallenge, menuNoteMissions, menuNoteChallenge;
extern const LangText menuTopRun, menuHero, menuShop, menuSpin;
extern const LangText menuGetHoverboard, menuGetKeys, menuNoteHoverboard, menuNoteKeys, menuPleaseWait, menuClickView;
extern const LangText menuShare, menuButtonShare, menuNoteShare, menuInvite, menuButtonInvite, menuMessageInvite;
extern const LangText menuTitleInvite, menuRate, menuButtonRate, menuNoteRate, menuSpeedJump;
extern const LangText menuTitleOnline, menuDetailsOnline, menuInforStart;
const std::vector<NamedText>& MenuTexts();

// ---- more texts of the run (all_languages_run.cpp) ---------------------------------------------
extern const LangText playBonus, playRoad, playWinTop, playLoseTop, playWinDown, playLoseDown;
extern const LangText playWinXTimes;  // "?" is the number of wins
extern const LangText playHighScore, playDownBoat, playBeginMove;
extern const LangText playMissionComplete, playChallengeComplete, playDeliveryComplete;

// ---- texts of results, leaderboards and leagues (all_languages_top.cpp) --------------------------
extern const LangText topDoubleCoin, topTopYourself, topTopFriend, topTopCountry, topTopWorld, topTopDogecoin;
extern const LangText topLoginFacebook, topWeek, topTimeLeft, topNoteGetStart, topNoteGetEnd;
extern const LangText rankLegendary, rankDiamond, rankGold, rankSilver;
const std::vector<NamedText>& TopTexts();

// ---- texts of the prize pages (all_languages_prizes.cpp) -----------------------------------------
extern const LangText otherTapOpen, otherTapSpin, otherTitleItemCard, otherNoteItemCard, otherTitleCard;
extern const LangText otherProgressCard, otherDetailsCard, otherQuickScratch;
/// Rows by reward kind: 0 diamonds, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters, 5 wheel spins.
inline constexpr size_t kRewardKinds = 6;
extern const std::array<LangText, kRewardKinds> otherNameItemBonus;
extern const std::array<LangText, kRewardKinds> otherInfoItemBonus;
const std::vector<NamedText>& PrizeTexts();

// ---- texts of the settings dialog (all_languages_settings.cpp) -----------------------------------
extern const LangText menuLanguage, menuBGMusic, menuActionSound, menuLevelEffect, menuSkyEffect, menuSensitivity;
extern const LangText menuCompititor, menuCurvedWorld, menuPrivacyPolicy, menuQuitGame;  // menuCompititor: the rival source
extern const LangText menuOn, menuOff, menuLow, menuMedium, menuHigh, menuFriend, menuCountry;  // row values
/// The texts above with their keys (part of EveryText).
const std::vector<NamedText>& SettingTexts();

// ---- texts of the reminder notification (all_languages_notify.cpp) -------------------------------
extern const LangText notifiContent;  // the reminder's text: "You are the best! Hurry back and set a new record!"
/// The reminder's title: gameName in every language (built on first use).
const LangText& notifiTitle();
/// The texts above with their keys (part of EveryText; the built title is not in it).
const std::vector<NamedText>& NotifyTexts();

// ---- texts of the shop (all_languages_shop.cpp) ------------------------------------------------
extern const LangText shopBuyItem, shopUpgrades, shopSingleUse, shopButtonBuy, shopRank;  // panels, buttons
extern const LangText shopRankComing;  // the rank button before the rank page exists
extern const LangText shopHoverboard, shopChestBox, shopHeadStart, shopScoreBooster, shopWheelSpin;  // buy rows
extern const LangText shopDetailHoverboard, shopDetailChestbox, shopDetailHeadstart, shopDetailScoreBooster,
    shopDetailWheelSpin;
extern const LangText shopJetpack, shopSneaker, shopCoinMagnet, shop2xMultiplier, shopHoverbike, shopJetBall,
    shopDouble, shopDetailUpgrades;  // upgrade rows
extern const LangText shopNotEnough, shopMaxLevel, shopMaxNumber;  // a purchase refused
extern const LangText shopTotal, shopUseRight;  // stock notes ("Total:" and the count)
extern const LangText shopBoxKept;       // "?" mystery boxes kept until they can be opened
extern const LangText shopButNotEnough;  // the quick-buy button with too few diamonds
/// The texts above with their keys (part of EveryText).
const std::vector<NamedText>& ShopTexts();

// ---- texts of the power-up items (all_languages_items.cpp) ---------------------------------------
/// The secret box's messages, one per outcome.
extern const LangText playSecretBoxX30, playSecretBoxX50, playSecretBoxX80, playSecretBoxX100, playSecretBoxX150;
extern const LangText playDiamondDeduction;  // the barrel's loss; "?" is the number of diamonds
extern const LangText playRideComing;        // a ride pick-up whose ride is not in the game yet
/// The texts above with their keys (part of EveryText).
const std::vector<NamedText>& ItemTexts();

// ---- texts of the collection page (all_languages_hero.cpp) --------------------------------------
extern const LangText heroCharacters, heroHoverboard, heroJetpack, heroBoat;  // the four tab titles
extern const LangText heroTrial, heroSelected, heroUnlocked, heroNotEnough;   // trial and price buttons
extern const LangText heroSpeedSkis;  // "Speed:", before the speed bonus of an item
extern const LangText heroRankComing;  // the rank button before the leaderboards exist
/// The items' descriptions, one per catalogue item in display order: a name, then a few facts, one
/// a line. Built once from the names and the facts' texts.
const std::vector<LangText>& heroInfoHero();
const std::vector<LangText>& heroInfoHoverboard();
const std::vector<LangText>& heroInfoJetpack();
const std::vector<LangText>& heroInfoBoat();
/// The plain texts above with their keys (part of EveryText).
const std::vector<NamedText>& HeroTexts();

// ---- texts of the bag deliveries (all_languages_bags.cpp) -----------------------------------------
extern const LangText playDelivery;          // called out when a courier hands the runner a bag
/// The text above with its key (part of EveryText).
const std::vector<NamedText>& BagTexts();

}  // namespace AllLanguages
