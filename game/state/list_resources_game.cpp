/*
 * Hands the resources held by one scene component over to the static fields of Modules and
 * AllLanguages, where the rest of the game reads them without knowing this object. It all happens
 * once, in Start, and until then those statics do not have this component's values. Start also
 * reads the profile through Modules, so the profile has to be loaded before it runs. The loading
 * scene sees to that by creating LoadDataGame as its first root.
 */
#include "game/state/list_resources_game.h"

#include "engine/ui/text.h"
#include "game/lang/all_languages.h"
#include "game/state/device_services.h"
#include "game/state/modules.h"
#include "game/state/sound_player.h"

// Lists only some of the fields. The fonts, for one, are missing here because the scene builder
// fills them in code.
void ListResourcesGame::Visit(mz::FieldVisitor& v) {
  v("audioSource", audioSource);
  v("parUnlockA", parUnlockA);
  v("parUnlockB", parUnlockB);
  v("parWaterDown", parWaterDown);
  v("mesDiamondDeduction", mesDiamondDeduction);
  v("mesDiamondIncrease", mesDiamondIncrease);
  v("mesX2Diamonds", mesX2Diamonds);
  v("mesX4Diamonds", mesX4Diamonds);
  v("mesMultiplyX12", mesMultiplyX12);
  v("mesMultiplyX18", mesMultiplyX18);
  v("mesMultiplyX30", mesMultiplyX30);
  v("mesMultiplyX50", mesMultiplyX50);
  v("mesMultiplyX80", mesMultiplyX80);
  v("mesMultiplyX100", mesMultiplyX100);
  v("mesMultiplyX150", mesMultiplyX150);
  v("hoverSecretBox1", hoverSecretBox1);
  v("hoverSecretBox2", hoverSecretBox2);
  v("textWaitAMoment", textWaitAMoment);
}

// Besides the plain hand-over, this settles the default avatar, writes the waiting text and asks
// for the frame rate. Running it again would overwrite the statics with this component's fields.
void ListResourcesGame::Start() {
  // The word "Null" marks a profile without an avatar link. It is replaced by a picture named
  // after the hero in use: a codeHeroUse of "abc" gives linkAvatarNull followed by "abc.jpg". Any
  // other link is kept.
  if (Modules::fbLinkAvatar == "Null") Modules::fbLinkAvatar = Modules::linkAvatarNull + Modules::codeHeroUse + ".jpg";

  // The language tables come first, because the waiting text at the end takes its font through
  // AllLanguages.
  AllLanguages::listIconLang = listIconLang;
  AllLanguages::listFontLangA = listFontLangA;
  AllLanguages::listFontLangB = listFontLangB;

  // From here on each field goes to the static of the same name. A resource added to the class
  // needs its own line in this list, or readers of Modules will not see it.
  Modules::listIconItem = listIconItem;
  Modules::listIconBonus = listIconBonus;
  Modules::listBadge = listBadge;
  Modules::listMissions = listMissions;
  Modules::listChallenge = listChallenge;
  Modules::iconHeadStart = iconHeadStart;
  Modules::iconScoreBooster = iconScoreBooster;
  Modules::iconWorld = iconWorld;
  Modules::mesCoinNormal = mesCoinNormal;
  Modules::mesCoinDouble = mesCoinDouble;
  Modules::matCoinNormal = matCoinNormal;
  Modules::matCoinDouble = matCoinDouble;
  Modules::skyNormal = skyNormal;
  Modules::skyBonus = skyBonus;
  Modules::skyTemple = skyTemple;
  Modules::listMaterTrain = listMaterTrain;
  // These are the sound players that BuildLoadDataScene created as children of this object, so
  // they must stay alive as long as the game plays sounds through Modules.
  Modules::audioSource = audioSource;
  Modules::audioBackgrond = audioBackgrond;
  Modules::audioRoadBonus = audioRoadBonus;
  Modules::audioTempleRun = audioTempleRun;
  Modules::audioBGMenu = audioBGMenu;
  Modules::audioBGOpenBox = audioBGOpenBox;
  Modules::audioBGWheelSpin = audioBGWheelSpin;
  Modules::audioButton = audioButton;
  Modules::audioTapPlay = audioTapPlay;
  Modules::audioOpenBox = audioOpenBox;
  Modules::audioSwipeMove = audioSwipeMove;
  Modules::audioSwipeUp = audioSwipeUp;
  Modules::audioSwipeDown = audioSwipeDown;
  Modules::audioUpSkis = audioUpSkis;
  Modules::audioBoatSwipeMove = audioBoatSwipeMove;
  Modules::audioBoatRun = audioBoatRun;
  Modules::audioSneakerLeft = audioSneakerLeft;
  Modules::audioSneakerRight = audioSneakerRight;
  Modules::audioSneakerJump = audioSneakerJump;
  Modules::audioPickSpinWheel = audioPickSpinWheel;
  Modules::audioChallMissDone = audioChallMissDone;
  Modules::audioTaskDone = audioTaskDone;
  Modules::audioBuyCoin = audioBuyCoin;
  Modules::audioCollider = audioCollider;
  Modules::audioColliderDie = audioColliderDie;
  Modules::audioSurprise = audioSurprise;
  Modules::audioShowMessage = audioShowMessage;
  Modules::audioRocket = audioRocket;
  Modules::audioCable = audioCable;
  Modules::audioJetBall = audioJetBall;
  Modules::audioTrapoline = audioTrapoline;
  Modules::audioBrokenGlass = audioBrokenGlass;
  Modules::audioParReborn = audioParReborn;
  Modules::audioParColSkis = audioParColSkis;
  Modules::audioBonusText = audioBonusText;
  Modules::audioEatBonusBox = audioEatBonusBox;
  Modules::audioTrapClose = audioTrapClose;
  Modules::audioSkisJumpStart = audioSkisJumpStart;
  Modules::audioSkisJumpLanding = audioSkisJumpLanding;
  Modules::audioJetpackStart = audioJetpackStart;
  Modules::audioBoatSpeedUp = audioBoatSpeedUp;
  Modules::audioBoatDown = audioBoatDown;
  Modules::audioBoatJump = audioBoatJump;
  Modules::audioUpgrade = audioUpgrade;
  Modules::audioKeyReborn = audioKeyReborn;
  Modules::audioDiamondFrenzy = audioDiamondFrenzy;
  Modules::audioPoStart = audioPoStart;
  Modules::audioPoNear = audioPoNear;
  Modules::audioPoFar = audioPoFar;
  Modules::audioMissCatchMale = audioMissCatchMale;
  Modules::audioMissCatchFemale = audioMissCatchFemale;
  Modules::audioDeliveryBag = audioDeliveryBag;
  // The effects and meshes from here down are also listed in Visit, so a renamed field has to be
  // changed in both places.
  Modules::parUnlockA = parUnlockA;
  Modules::parUnlockB = parUnlockB;
  Modules::parWaterDown = parWaterDown;
  Modules::mesDiamondDeduction = mesDiamondDeduction;
  Modules::mesDiamondIncrease = mesDiamondIncrease;
  Modules::mesX2Diamonds = mesX2Diamonds;
  Modules::mesX4Diamonds = mesX4Diamonds;
  Modules::mesMultiplyX12 = mesMultiplyX12;
  Modules::mesMultiplyX18 = mesMultiplyX18;
  Modules::mesMultiplyX30 = mesMultiplyX30;
  Modules::mesMultiplyX50 = mesMultiplyX50;
  Modules::mesMultiplyX80 = mesMultiplyX80;
  Modules::mesMultiplyX100 = mesMultiplyX100;
  Modules::mesMultiplyX150 = mesMultiplyX150;
  Modules::hoverSecretBox1 = hoverSecretBox1;
  Modules::hoverSecretBox2 = hoverSecretBox2;

  // The label is optional. It is filled here and not in the scene builder, because the text
  // depends on the player's language index.
  if (mz::Text* wait = textWaitAMoment.Get())
    wait->Set(AllLanguages::Text(AllLanguages::menuWaitMoment, Modules::indexLanguage),
              AllLanguages::FontB(Modules::indexLanguage));
  // This only records the wish; the platform layer reads the value and applies it.
  DeviceServices::targetFrameRate = 60;
}
