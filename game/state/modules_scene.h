#pragma once
// Modules: references to shared scene objects and assets. Nothing here is owned: the resource list
// and the main game page bind these once their scene starts, and a reference to an object that is
// gone reads as empty, so a user simply skips it.
#include <memory>
#include <vector>

#include "game/state/modules_types.h"

namespace Modules {

// ---- held assets ---------------------------------------------------------------------------------
inline std::shared_ptr<TerrainPack> myAsset;  // the loaded terrain pack
inline ObjectList listHeroUse;  // available hero models
inline ObjectList listSkisUse;
inline ObjectList listJetpackUse;
inline ObjectList listBoatUse;
inline std::vector<IconHoverBuy> listIcon;  // board icons by board code
inline SpriteList listIconItem;  // item icons of the timer panel
inline SpriteList listIconBonus;  // icons of the reward kinds
inline SpriteRef iconHeadStart;
inline SpriteRef iconScoreBooster;
inline SpriteRef iconAvatarNull;  // placeholder avatar
inline SpriteRef iconWorld;  // shown for a country without a flag
inline SpriteList listBadge;  // the seven badge pictures
inline MaterialList listMaterTrain;  // train liveries
inline MeshRef mesCoinNormal;
inline MeshRef mesCoinDouble;
inline MaterialRef matCoinNormal;
inline MaterialRef matCoinDouble;
inline MaterialRef skyNormal;
inline MaterialRef skyBonus;
inline MaterialRef skyTemple;
inline MaterialRef matBGChangeMap;
inline SpriteRef fbMyAvatar;
inline SpriteRef fbEnemyAvatar;

// ---- runner and item models ------------------------------------------------------------------
inline ObjectRef mainCharacter;
inline ObjectRef itemSkis;
inline ObjectRef itemShoeLeft;
inline ObjectRef itemShoeRight;
inline ObjectRef itemMagnet;
inline ObjectRef itemRocket;
inline ObjectRef itemCable;
inline ObjectRef itemJetBall;
inline ObjectRef hoverSecretBox1;
inline ObjectRef hoverSecretBox2;

// ---- in-run texts, panels and dialog boxes ---------------------------------------------------
inline TextRef textCoinPlay;
inline TextRef textScorePlay;
inline TextRef textXPointPlay;
inline TextRef textHighScore;
inline TextRef textWorldScore;
inline ObjectRef panelShowEatItemsLeft;
inline ObjectRef panelShowEatItemsRight;
inline ObjectRef panelEffectAddPoint;
inline ObjectRef panelHighScoreNow;
inline ObjectRef panelGameGuide;
inline ObjectRef panelMissions;
inline ObjectRef panelChallenge;
inline ObjectRef panelBonus;
inline ObjectRef panelCrackGlass;
inline ObjectRef containMesItems;
inline ObjectRef containButtonBuy;
inline ObjectRef containEffectAddPoint;
inline ObjectRef containMesBoom;
inline ObjectRef mesSaveMeBox;
inline ObjectRef mesSaveMeFullBox;
inline ObjectRef mesNotEnoughKey;
inline ObjectRef bonusFirstBox;
inline ObjectRef resultOnlineBox;
inline ObjectRef panelBGEffectBonus;
inline ObjectRef panelTextEffectBonus;
inline ObjectRef panelTextEffectWinLose;
inline ObjectRef parentResultOnline;
inline ObjectRef panelFakeCity;
inline ObjectRef panelFakeTemple;
inline ObjectRef buttonHoverboard;
inline ObjectRef panelChangeSky;
inline ImageRef avatarTop;
inline ImageRef flagTop;
inline TextRef textDebug;

// ---- pages and holders ------------------------------------------------------------------------
inline ObjectRef containMainGame;
inline ObjectRef containHeroConstruct;
inline ObjectRef containAchievement;
inline ObjectRef containShopItem;
inline ObjectRef containHighScore;
inline ObjectRef containOpenBox;
inline ObjectRef containWheelSpin;
inline ObjectRef containScratchCard;
inline ObjectRef containRank;
inline ObjectRef listResources;  // the persistent resource list object
inline ObjectRef poolTerrains;  // holder of the terrain pack loader and the chunk pools; survives scene switches
inline ObjectRef poolOthers;  // holder of the pickup rows; survives scene switches
inline ObjectRef containFlyCam;
inline ObjectRef containTraps;
inline ObjectRef containSeaTraps;

// ---- effects ----------------------------------------------------------------------------------
inline ObjectRef parUnlockA;
inline ObjectRef parUnlockB;
inline ObjectRef parWaterDown;
inline ObjectRef parReborn;
inline ObjectRef parSkisCollider;
inline ObjectRef parSpeedFly;
inline ObjectRef mesDiamondDeduction;
inline ObjectRef mesDiamondIncrease;
inline ObjectRef effectCatchFlyCam;
inline ObjectRef mesX2Diamonds;
inline ObjectRef mesX4Diamonds;
inline ObjectRef mesMultiplyX12;
inline ObjectRef mesMultiplyX18;
inline ObjectRef mesMultiplyX30;
inline ObjectRef mesMultiplyX50;
inline ObjectRef mesMultiplyX80;
inline ObjectRef mesMultiplyX100;
inline ObjectRef mesMultiplyX150;
inline ObjectRef mesYouRock;
inline ObjectRef mesBikerPride;
inline ObjectList textGood;  // text effects, one shown at a time
inline ObjectList textAwesome;
inline ObjectList textPerfect;
inline ObjectList textExcellent;
inline ObjectList textDiamond;
inline ObjectList textStartMove;
inline ObjectList textRoadBonus;
inline ObjectList textDelivery;
inline ObjectRef parentTextEffect;
inline ObjectRef parentShowHide;

}  // namespace Modules
