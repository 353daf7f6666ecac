/*
 * Plays one clip at a time on a game object and keeps a state per clip name. The play calls look
 * up a state, set its time where needed and hand over to StartState, which ends the previous clip
 * and begins the new one. LateUpdate then steps the playing state, writes the pose, ends a
 * finished clip and last of all hands out the events that were passed. Names that came in through
 * the fields get their states from AnimLibrary on lookup.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/anim_library.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0 ? time() / len : 0;
}

// ---- clips --------------------------------------------------------------------------------------

AnimationState* Animation::AddClip(ClipHandle c) {
  if (!c) return nullptr;
  // The name is copied before c is moved from; argument evaluation order is unspecified, so
  // reading it inside the call could find c empty.
  std::string name = c->name();
  return AddClip(std::move(c), std::move(name));
}

AnimationState* Animation::AddClip(ClipHandle c, std::string name) {
  if (!c) return nullptr;
  // The library is keyed by the clip's own name, so a clip added under another name is not
  // registered by this call.
  if (name == c->name()) AnimLibrary::AddClipIfAbsent(c);
  AnimationState* s = GetState(name);
  if (s) {
    // The playback ends before its clip is swapped. The state object itself stays, so pointers
    // that callers hold remain valid.
    if (s == playing_) Stop();
    s->playback_.SetClip(c);
  } else {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
    s->name_ = name;
    s->playback_.SetClip(c);
  }
  s->wrapMode = c->wrapMode();
  // Keeps every state's name in clips, which the size check in ResolveClips relies on.
  if (std::find(clips.begin(), clips.end(), name) == clips.end()) clips.push_back(name);
  if (clip.empty()) clip = name;
  return s;
}

void Animation::RemoveClip(std::string_view name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s->name_ == name; });
  if (it == states_.end()) return;
  // Both pointers are non-owning and would dangle once erase destroys the state.
  if (it->get() == playing_) playing_ = nullptr;
  if (it->get() == lastPlayed_) lastPlayed_ = nullptr;
  states_.erase(it);
  // A name left in clips would let ResolveClips bring the state back from the library.
  std::erase(clips, std::string(name));
}

AnimationState* Animation::GetState(std::string_view name) {
  ResolveClips();
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  return const_cast<Animation*>(this)->GetState(name);
}

void Animation::ResolveClips() {
  // A name the library lacks keeps clips longer than states_, so the next lookup tries again and
  // finds a clip loaded since.
  if (clips.size() <= states_.size()) return;  // every state has its name in `clips`
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string& n = clips[i];
    bool have = std::any_of(states_.begin(), states_.end(), [&](auto& s) { return s->name_ == n; });
    if (have) continue;
    ClipHandle c = AnimLibrary::FindClip(n);
    if (!c) continue;  // an unknown name is skipped, like a missing object
    auto s = std::make_unique<AnimationState>();
    s->name_ = n;
    s->playback_.SetClip(c);
    s->wrapMode = c->wrapMode();
    states_.push_back(std::move(s));
  }
}

// ---- playing ------------------------------------------------------------------------------------

bool Animation::StartState(AnimationState* s, float fadeLength) {
  if (!s || !s->clip()) return false;
  // Restarting the same state skips End and goes straight to Begin.
  if (playing_ && playing_ != s) {
    playing_->playback_.End();
    playing_->playing_ = false;
  }
  playing_ = s;
  lastPlayed_ = s;
  s->playing_ = true;
  s->playback_.Begin(gameObject(), fadeLength);
  return true;
}

bool Animation::Play() { return !clip.empty() && Play(std::string_view(clip)); }

bool Animation::Play(std::string_view name) {
  AnimationState* s = GetState(name);
  if (!s || !s->clip()) return false;
  if (s == playing_) return true;
  // A once clip left at its end starts again; otherwise it goes on from its time.
  float len = s->length();
  if (s->wrapMode == WrapMode::kOnce) {
    // With length 2, a forward clip standing at 2 goes back to 0, and a backward one standing at 0
    // starts from 2.
    if (s->speed >= 0 && s->time() >= len) s->SetTime(0);
    if (s->speed < 0 && s->time() <= 0) s->SetTime(len);
  }
  return StartState(s, 0);
}

bool Animation::Play(const ClipHandle& c, const PlayOptions& o) {
  if (!c) return false;
  AnimationState* s = GetState(c->name());
  // A different clip object of the same name takes over the existing state.
  if (!s || s->clip() != c) s = AddClip(c);
  s->speed = o.speed;
  if (o.wrapMode) s->wrapMode = *o.wrapMode;
  s->SetTime(o.time);
  return StartState(s, o.fadeLength);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* s = GetState(name);
  if (!s || !s->clip()) return false;
  if (s == playing_) return true;
  if (s->wrapMode == WrapMode::kOnce && s->speed >= 0 && s->time() >= s->length()) s->SetTime(0);
  return StartState(s, fadeLength);
}

void Animation::Stop() {
  if (!playing_) return;
  playing_->playback_.End();
  playing_->playing_ = false;
  // lastPlayed_ is kept so Sample can still write the stopped clip's pose.
  playing_ = nullptr;
}

void Animation::Stop(std::string_view name) {
  if (playing_ && playing_->name_ == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name_ == name; }

void Animation::Sample() {
  AnimationState* s = playing_ ? playing_ : lastPlayed_;
  if (!s || !s->clip()) return;
  if (s->playback_.bound()) {
    s->playback_.Apply();
  } else {
    SampleClip(*s->clip(), gameObject(), s->time());
  }
}

// ---- events -------------------------------------------------------------------------------------

void Animation::AddEventHandler(AnimationEventHandler handler) { handlers_.emplace_back("", std::move(handler)); }

void Animation::AddEventHandler(std::string functionName, AnimationEventHandler handler) {
  handlers_.emplace_back(std::move(functionName), std::move(handler));
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Animation::Visit(FieldVisitor& v) {
  v("clip", clip);
  v("clips", clips);
  v("playAutomatically", playAutomatically);
  v("updateMode", updateMode);
}

void Animation::Awake() { ResolveClips(); }

void Animation::OnEnable() {
  if (playAutomatically && !playing_ && !clip.empty()) Play();
}

void Animation::LateUpdate() {
  AnimationState* s = playing_;
  if (!s) return;
  float dt = updateMode == AnimUpdateMode::kUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  fired_.clear();
  bool finished = s->playback_.Step(dt, s->speed, s->wrapMode, &fired_);
  // Taken after Step and before Apply: if a callback restarts this same state, playing_ == s still
  // holds and only the generation tells.
  uint32_t gen = s->playback_.generation();
  s->playback_.Apply();
  // Apply may have run enable callbacks that played something else; that play wins.
  if (finished && playing_ == s && s->playback_.generation() == gen) {
    s->playback_.End();
    s->playing_ = false;
    playing_ = nullptr;
  }
  // Events go out last, with a finished clip already cleared, so a handler can see isPlaying()
  // false and a clip it starts is not ended here.
  std::vector<AnimationEvent> events;
  events.swap(fired_);
  DispatchAnimationEvents(this, handlers_, events);
}

}  // namespace mz
