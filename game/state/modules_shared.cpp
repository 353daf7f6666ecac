// The small routines every part of the game shares: parsing and encodings, time conversion, child
// lookup, layers, sound, saved clocks, the track resume point and the swipe sensitivity.
#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "game/state/modules.h"
#include "game/state/sound_player.h"

namespace Modules {

// ---- encodings ----------------------------------------------------------------------------------

int IntParseFast(const std::string& value) {
  // Unsigned arithmetic wraps by definition; the conversion back is two's complement in C++20.
  uint32_t result = 0;
  // A digit adds its value after a shift by ten: "42" goes 0, 4, 42. Another character is not
  // skipped but adds its code minus 48, wrapped, so '-' would count as -3; ParseSignedThousandths
  // strips it first for that reason.
  for (unsigned char c : value) result = result * 10u + (static_cast<uint32_t>(c) - static_cast<uint32_t>('0'));
  return static_cast<int32_t>(result);
}

int RoundToInt(double value) {
  // NaN fails every comparison below, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  double below = std::floor(value);
  double rest = value - below;
  double r = below;
  // An exact half goes up only from an odd floor: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
  // becomes 4, -2.5 has floor -3 and becomes -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) r += 1.0;
  // Clamped before the cast, since converting a double outside the int range is undefined;
  // infinities end here too.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

std::string SignedThousandths(float value) {
  // Held in 64 bits so that negating a result clamped to INT_MIN cannot overflow.
  int64_t thousandths = RoundToInt(value * 1000.0f);
  if (thousandths < 0) return "-" + std::to_string(-thousandths);
  return std::to_string(thousandths);
}

float ParseSignedThousandths(const std::string& value) {
  // The sign is kept apart from the digits because IntParseFast knows none: "-2500" gives 2500,
  // then 2.5, then -2.5.
  bool negative = value.find('-') != std::string::npos;
  std::string digits;
  digits.reserve(value.size());
  for (char c : value)
    if (c != '-') digits += c;
  float result = static_cast<float>(IntParseFast(digits)) / 1000.0f;
  return negative ? -result : result;
}

std::string JoinList(const std::vector<std::string>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    // The separator goes before every element but the first. A list of one empty string therefore
    // joins to "", the same text as an empty list.
    if (i) out += ';';
    out += list[i];
  }
  return out;
}

std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = value.find(';', start);
    // The piece after the last separator is pushed too, so n separators give n + 1 parts: "a;;b"
    // gives "a", "" and "b", and "a;" ends with an empty part.
    parts.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// ---- time and objects ---------------------------------------------------------------------------

int SecondsToTimePerFrame(int seconds) {
  assert(mz::Time::fixedDeltaTime > 0);
  // Keeps the division below from a zero step in builds where assert is compiled out.
  if (mz::Time::fixedDeltaTime <= 0) return 0;
  // The step length is not exact in binary (0.02 is a little more or less than 0.02), so a whole
  // number of steps within rounding noise counts as exact rather than one step more.
  double steps = static_cast<double>(seconds) / static_cast<double>(mz::Time::fixedDeltaTime);
  double nearest = std::nearbyint(steps);
  // The tolerance grows with the count: 1 s at a float step of 0.02 is about 50.000001 steps and
  // gives 50, where a plain ceiling would give 51. At 0.03 it is 33.3 steps, outside the
  // tolerance, and gives 34.
  if (std::fabs(steps - nearest) <= 1e-4 * std::max(1.0, std::fabs(steps))) return static_cast<int>(nearest);
  return static_cast<int>(std::ceil(steps));
}

mz::SceneObject* GetChildObject(mz::SceneObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    mz::SceneObject* child = root->GetChild(i);
    if (!child) continue;
    if (child->name() == name) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under an early
    // child wins over a direct child further on.
    if (mz::SceneObject* found = GetChildObject(child, name)) return found;
  }
  return nullptr;
}

void SetLayer(mz::SceneObject* object, const std::string& layerName, bool includeChildren) {
  int layer = mz::LayerMask::NameToLayer(layerName);
  if (!object || layer < 0) return;
  if (includeChildren)
    object->SetLayerRecursively(layer);
  else
    object->SetLayer(layer);
}

// ---- sound --------------------------------------------------------------------------------------

void PlayAudioClipFree(const AudioClipRef& clip, bool typeCoin) {
  if (!clip || volumeAction < 1) return;
  const float now = static_cast<float>(mz::Time::time);
  if (typeCoin) {
    // Coins that come quickly climb in pitch; a pause brings it back down.
    if (now - oldTimePlayCoin < 0.1f) return;
    // A zero oldTime means no coin has sounded yet. Coins 0.2 s apart each raise the pitch by
    // numChangePith up to maxPitchCoin; a gap of 0.5 s or more starts again at minPitchCoin.
    if (oldTime != 0 && now - oldTime < 0.5f)
      pitchCoin = std::min(pitchCoin + numChangePith, maxPitchCoin);
    else
      pitchCoin = minPitchCoin;
    oldTime = now;
  }
  SoundPlayer* chosen = nullptr;
  SoundPlayer* first = nullptr;
  for (const auto& ref : audioSource) {
    SoundPlayer* p = ref.Get();
    if (!p) continue;
    // Remembered as the fallback: when every live player is busy, this one is cut off and reused.
    if (!first) first = p;
    if (!p->isPlaying()) {
      chosen = p;
      break;
    }
  }
  if (!chosen) {
    chosen = first;
    if (!chosen) return;
    chosen->Stop();
  }
  chosen->clip = clip;
  // The players are shared, so the pitch is set on every use; otherwise a plain sound could
  // inherit a coin's raised pitch.
  chosen->pitch = typeCoin ? pitchCoin : 1.0f;
  // Set only once a player is found, so a coin that got none does not hold back the next one for
  // 0.1 s.
  if (typeCoin) oldTimePlayCoin = now;
  chosen->Play();
}

void PlayAudioClipLoop(const AudioClipRef& clip, mz::SceneObject* holder, bool typeBackground, bool playAwake) {
  if (!holder) return;
  SoundPlayer* player = holder->GetComponent<SoundPlayer>();
  if (!player) player = addSoundPlayer ? addSoundPlayer(holder) : holder->AddComponent<SilentSoundPlayer>();
  if (!player) return;
  player->clip = clip;
  // The volume is read at this call only; a later change of the setting does not reach the player
  // from here.
  player->volume = static_cast<float>(typeBackground ? volumeBackground : volumeAction);
  player->loop = true;
  player->playOnAwake = playAwake;
  player->music = typeBackground;
  player->Play();
}

void StopAudioClipLoop(mz::SceneObject* holder) {
  if (!holder) return;
  if (SoundPlayer* player = holder->GetComponent<SoundPlayer>()) player->Stop();
}

// ---- saved clocks -------------------------------------------------------------------------------

void SaveNewDateTime(const std::string& prefix) {
  mz::DateTime now = mz::device::Now();
  mz::PreferenceStore& store = mz::PreferenceStore::Get();
  store.SetInt(prefix + "Year", now.year);
  store.SetInt(prefix + "Month", now.month);
  store.SetInt(prefix + "Day", now.day);
  store.SetInt(prefix + "Hour", now.hour);
  store.SetInt(prefix + "Minute", now.minute);
  store.SetInt(prefix + "Second", now.second);
  store.MarkDirty();
}

mz::DateTime LoadOldDateTime(const std::string& prefix) {
  // Read once, so all the missing parts are filled from the same moment.
  mz::DateTime now = mz::device::Now();
  const mz::PreferenceStore& store = mz::PreferenceStore::Get();
  mz::DateTime t;
  t.year = store.GetInt(prefix + "Year", now.year);
  t.month = store.GetInt(prefix + "Month", now.month);
  t.day = store.GetInt(prefix + "Day", now.day);
  t.hour = store.GetInt(prefix + "Hour", now.hour);
  t.minute = store.GetInt(prefix + "Minute", now.minute);
  t.second = store.GetInt(prefix + "Second", now.second);
  return t;
}

// ---- track resume point and swipe sensitivity ---------------------------------------------------

void UpdateIndexRunTerrain() {
  if (!getPointRunTerrain) return;
  std::optional<TerrainResumePoint> point = getPointRunTerrain();
  if (!point) return;
  int run = RoundToInt(point->indexRun);
  // Tested before any field is written, so a rejected point leaves the previous resume point
  // whole.
  if (run < 0) return;
  indexTypeTerrain = RoundToInt(point->indexType);
  indexRunTerrain = run;
  pointRunTerrain = point->pointRun;
  pointHeroTerrain = point->pointHero;
  listCodeTerrain = point->listCodeTerrain;
  // The save routines take no arguments, so the fields must hold the new values before these
  // calls.
  SaveIndexTypeTerrain();
  SaveIndexRunTerrain();
  SavePointRunTerrain();
  SavePointHeroTerrain();
  SaveCodeRunTerrain();
}

// Higher sensitivity gives a lower step, hence shorter swipes: 0 gives 10, 50 gives 0, 100 gives
// -10, and 72 gives -4.4, rounded to -4.
int SensitivityStep(int value) { return RoundToInt((50.0 - value) / 5.0); }

void UpdateValueSensitivity() {
  SwipeThresholds& t = swipeThresholds;
  // The owner is tested first because the pointers lead into the page's own fields and are valid
  // only while it exists.
  if (!t.owner || !t.minSwipeDistY || !t.minSwipeDistX || !t.originSwipeDistY || !t.originSwipeDistX) return;
  // Added to the origin values, not to the current ones, so repeated calls do not pile up.
  const float step = static_cast<float>(SensitivityStep(valueSensitivity));
  *t.minSwipeDistY = *t.originSwipeDistY + step;
  *t.minSwipeDistX = *t.originSwipeDistX + step;
}

// ---- server addresses ---------------------------------------------------------------------------

void SetServerBase(std::string base) {
  if (base.empty()) base = kServerBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
// The bare name is the string field to assign; the same name in links_detail is its constant path,
// so the base can be replaced any number of times.
#define MZ_SCORE_SERVER_LINK_SET(name, path) name = base + std::string(links_detail::name);
  MZ_SCORE_SERVER_LINKS(MZ_SCORE_SERVER_LINK_SET)
#undef MZ_SCORE_SERVER_LINK_SET
}

}  // namespace Modules
