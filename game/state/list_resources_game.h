#pragma once
// The resource list: the shared assets of the game (icons, fonts, sounds, effects, materials, the
// mission and challenge tables), set on the scene and published into Modules and the language table
// when it starts, before the main page starts. Its object outlives the loading scene.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/state/modules_types.h"

class ListResourcesGame : public mz::Component {
  MZ_COMPONENT(ListResourcesGame)
 public:
  // Handed to the language table.
  Modules::SpriteList listIconLang;
  std::vector<std::shared_ptr<mz::Font>> listFontLangA;
  std::vector<std::shared_ptr<mz::Font>> listFontLangB;

  // Each of these goes to the Modules field of the same name.
  Modules::SpriteList listIconItem;
  Modules::SpriteList listIconBonus;
  Modules::SpriteList listBadge;
  std::vector<ListMissionsClass> listMissions;
  std::vector<ListChallengeClass> listChallenge;
  Modules::SpriteRef iconHeadStart;
  Modules::SpriteRef iconScoreBooster;
  Modules::SpriteRef iconWorld;
  Modules::MeshRef mesCoinNormal;
  Modules::MeshRef mesCoinDouble;
  Modules::MaterialRef matCoinNormal;
  Modules::MaterialRef matCoinDouble;
  Modules::MaterialRef skyNormal;
  Modules::MaterialRef skyBonus;
  Modules::MaterialRef skyTemple;
  Modules::MaterialList listMaterTrain;
  std::vector<mz::Ref<SoundPlayer>> audioSource;  // the one-shot players, in order
  Modules::AudioClipRef audioBackgrond;
  Modules::AudioClipRef audioRoadBonus;
  Modules::AudioClipRef audioTempleRun;
  Modules::AudioClipRef audioBGMenu;
  Modules::AudioClipRef audioBGOpenBox;
  Modules::AudioClipRef audioBGWheelSpin;
  Modules::AudioClipRef audioButton;
  Modules::AudioClipRef audioTapPlay;
  Modules::AudioClipRef audioOpenBox;
  Modules::AudioClipRef audioSwipeMove;
  Modules::AudioClipRef audioSwipeUp;
  Modules::AudioClipRef audioSwipeDown;
  Modules::AudioClipRef audioUpSkis;
  Modules::AudioClipRef audioBoatSwipeMove;
  Modules::AudioClipRef audioBoatRun;
  Modules::AudioClipRef audioSneakerLeft;
  Modules::AudioClipRef audioSneakerRight;
  Modules::AudioClipRef audioSneakerJump;
  Modules::AudioClipRef audioPickSpinWheel;
  Modules::AudioClipRef audioChallMissDone;
  Modules::AudioClipRef audioTaskDone;
  Modules::AudioClipRef audioBuyCoin;
  Modules::AudioClipRef audioCollider;
  Modules::AudioClipRef audioColliderDie;
  Modules::AudioClipRef audioSurprise;
  Modules::AudioClipRef audioShowMessage;
  Modules::AudioClipRef audioRocket;
  Modules::AudioClipRef audioCable;
  Modules::AudioClipRef audioJetBall;
  Modules::AudioClipRef audioTrapoline;
  Modules::AudioClipRef audioBrokenGlass;
  Modules::AudioClipRef audioParReborn;
  Modules::AudioClipRef audioParColSkis;
  Modules::AudioClipRef audioBonusText;
  Modules::AudioClipRef audioEatBonusBox;
  Modules::AudioClipRef audioTrapClose;
  Modules::AudioClipRef audioSkisJumpStart;
  Modules::AudioClipRef audioSkisJumpLanding;
  Modules::AudioClipRef audioJetpackStart;
  Modules::AudioClipRef audioBoatSpeedUp;
  Modules::AudioClipRef audioBoatDown;
  Modules::AudioClipRef audioBoatJump;
  Modules::AudioClipRef audioUpgrade;
  Modules::AudioClipRef audioKeyReborn;
  Modules::AudioClipRef audioDiamondFrenzy;
  Modules::AudioClipList audioPoStart;
  Modules::AudioClipList audioPoNear;
  Modules::AudioClipList audioPoFar;
  Modules::AudioClipList audioMissCatchMale;
  Modules::AudioClipList audioMissCatchFemale;
  Modules::AudioClipList audioDeliveryBag;
  Modules::ObjectRef parUnlockA;
  Modules::ObjectRef parUnlockB;
  Modules::ObjectRef parWaterDown;
  Modules::ObjectRef mesDiamondDeduction;
  Modules::ObjectRef mesDiamondIncrease;
  Modules::ObjectRef mesX2Diamonds;
  Modules::ObjectRef mesX4Diamonds;
  Modules::ObjectRef mesMultiplyX12;
  Modules::ObjectRef mesMultiplyX18;
  Modules::ObjectRef mesMultiplyX30;
  Modules::ObjectRef mesMultiplyX50;
  Modules::ObjectRef mesMultiplyX80;
  Modules::ObjectRef mesMultiplyX100;
  Modules::ObjectRef mesMultiplyX150;
  Modules::ObjectRef hoverSecretBox1;
  Modules::ObjectRef hoverSecretBox2;

  /// The loading scene's waiting caption; localized on start.
  Modules::TextRef textWaitAMoment;

  void Visit(mz::FieldVisitor& v) override;
  void Start() override;
};
