#pragma once
// Modules: the sound players and clips. Every sound of the game goes through the shared routines
// PlayAudioClipFree (one-shot, on a free player of the pool) and PlayAudioClipLoop (modules.h).
// The resource list binds these at start-up; an empty clip plays nothing.
#include <vector>

#include "game/state/modules_types.h"

namespace Modules {

/// The pool of one-shot players, in order; the first one is cut when all are busy.
inline std::vector<mz::Ref<SoundPlayer>> audioSource;

inline AudioClipRef audioBackgrond;
inline AudioClipRef audioRoadBonus;
inline AudioClipRef audioTempleRun;
inline AudioClipRef audioBGMenu;
inline AudioClipRef audioBGOpenBox;
inline AudioClipRef audioBGWheelSpin;
inline AudioClipRef audioButton;
inline AudioClipRef audioUnlockFanfare;  // the collection's sting when an item is bought
inline AudioClipRef audioTapPlay;
inline AudioClipRef audioOpenBox;
inline AudioClipRef audioSwipeMove;
inline AudioClipRef audioSwipeUp;
inline AudioClipRef audioSwipeDown;
inline AudioClipRef audioUpSkis;
inline AudioClipRef audioBoatSwipeMove;
inline AudioClipRef audioBoatRun;
inline AudioClipRef audioSneakerLeft;
inline AudioClipRef audioSneakerRight;
inline AudioClipRef audioSneakerJump;
inline AudioClipRef audioPickSpinWheel;
inline AudioClipRef audioChallMissDone;
inline AudioClipRef audioTaskDone;
inline AudioClipRef audioBuyCoin;
inline AudioClipRef audioCollider;
inline AudioClipRef audioColliderDie;
inline AudioClipRef audioSurprise;
inline AudioClipRef audioShowMessage;
inline AudioClipRef audioRocket;
inline AudioClipRef audioCable;
inline AudioClipRef audioJetBall;
inline AudioClipRef audioTrapoline;
inline AudioClipRef audioBrokenGlass;
inline AudioClipRef audioParReborn;
inline AudioClipRef audioParColSkis;
inline AudioClipRef audioBonusText;
inline AudioClipRef audioEatBonusBox;
inline AudioClipRef audioTrapClose;
inline AudioClipRef audioSkisJumpStart;
inline AudioClipRef audioSkisJumpLanding;
inline AudioClipRef audioJetpackStart;
inline AudioClipRef audioBoatSpeedUp;
inline AudioClipRef audioBoatDown;
inline AudioClipRef audioBoatJump;
inline AudioClipRef audioUpgrade;
inline AudioClipRef audioKeyReborn;
inline AudioClipRef audioDiamondFrenzy;

// Clip lists: one is picked per use (voices of the chaser, the delivery bag).
inline AudioClipList audioPoStart;
inline AudioClipList audioPoNear;
inline AudioClipList audioPoFar;
inline AudioClipList audioMissCatchMale;
inline AudioClipList audioMissCatchFemale;
inline AudioClipList audioDeliveryBag;

}  // namespace Modules
