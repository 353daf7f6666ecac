#pragma once
// Animation: plays clips by handle or by name on the object it sits on, one at a time. A new play
// replaces the clip that was playing, at once or with a short cross-fade; each clip has a state with
// its speed, wrap mode, time and length. The runner and the chaser play all their clips this way:
//
//   // start a run-time clip: the given speed, from the start, looping or once, replacing the last one
//   animation->Play(aniRunNormal, {.speed = speed, .wrapMode = loop ? WrapMode::kLoop : WrapMode::kOnce});
//   if (!animation->isPlaying()) ...            // a once clip has finished
//   float length = animation->GetState("HeroJump")->length();
//
// Sampling happens in LateUpdate, after every component's Update, so a clip asked for in Update shows
// in the same frame and a clip's finish is seen by the next frame's Update. The pose is written
// before drawing; components whose LateUpdate runs after this one see the new pose too.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace mz {

class Animation;

/// One clip on an Animation, with how it plays.
class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const ClipHandle& clip() const { return playback_.clip(); }
  float length() const { return playback_.length(); }

  /// Clip seconds per second of frame time; negative plays backwards.
  float speed = 1;
  WrapMode wrapMode = WrapMode::kOnce;

  float time() const { return static_cast<float>(playback_.time()); }
  void SetTime(float t) { playback_.SetTime(t); }
  /// Time over length: 0 at the start, 1 at the end (0 for an empty clip).
  float normalizedTime() const;
  void SetNormalizedTime(float t) { SetTime(t * length()); }
  /// True while this is the playing clip.
  bool isPlaying() const { return playing_; }

 private:
  friend class Animation;
  std::string name_;
  ClipPlayback playback_;
  bool playing_ = false;
};

/// How a play call sets the clip's state up.
struct PlayOptions {
  float speed = 1;
  std::optional<WrapMode> wrapMode;  // unset: the state's wrap mode as it is
  float time = 0;                    // where to start
  float fadeLength = 0;              // seconds of cross-fade from the current pose; 0 cuts
};

class Animation : public Component {
  MZ_COMPONENT(Animation)

 public:
  // ---- clips ------------------------------------------------------------------------------------
  /// Adds a clip under its own name (or `name`), returning its state; a clip already there under
  /// that name is replaced. The clip also goes into the AnimLibrary when its name is free there, so
  /// copies made by Instantiate and prefabs find it by name.
  AnimationState* AddClip(ClipHandle clip);
  AnimationState* AddClip(ClipHandle clip, std::string name);
  void RemoveClip(std::string_view name);
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  int clipCount() const { return static_cast<int>(states_.size()); }

  // ---- playing ----------------------------------------------------------------------------------
  /// Plays the default clip (`clip`).
  bool Play();
  /// Plays the named clip with its state's settings, stopping any other. A clip that is already
  /// playing goes on from where it is; a once clip that has finished starts again.
  bool Play(std::string_view name);
  /// Plays `clip` from `options.time` with the options' speed and wrap mode, adding the clip when it
  /// is new here; it always restarts, replacing whatever played before. False without a clip.
  bool Play(const ClipHandle& clip, const PlayOptions& options = {});
  /// Plays the named clip, blending into it from the current pose over `fadeLength` seconds.
  bool CrossFade(std::string_view name, float fadeLength = 0.2f);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  /// The state of the clip now playing, or null.
  AnimationState* playingState() const { return playing_; }
  /// Writes the pose of the playing (or else the last played) clip at its current time, at once.
  void Sample();

  // ---- events -----------------------------------------------------------------------------------
  /// Called for every event of every clip played here.
  void AddEventHandler(AnimationEventHandler handler);
  /// Called for the events named `functionName`.
  void AddEventHandler(std::string functionName, AnimationEventHandler handler);
  void ClearEventHandlers() { handlers_.clear(); }

  // ---- fields (prefabs and copies) --------------------------------------------------------------
  std::string clip;                // the default clip, played by Play() and on enable
  std::vector<std::string> clips;  // clip names, found in the AnimLibrary when not added in code
  bool playAutomatically = true;   // play the default clip when enabled, unless one is playing
  AnimUpdateMode updateMode = AnimUpdateMode::kNormal;

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  /// Gives every name in `clips` a state, from the library.
  void ResolveClips();
  bool StartState(AnimationState* s, float fadeLength);

  std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses: callers keep state pointers
  AnimationState* playing_ = nullptr;
  AnimationState* lastPlayed_ = nullptr;
  AnimationEventHandlers handlers_;
  std::vector<AnimationEvent> fired_;
};

}  // namespace mz
