/*
 * Keeps two process-wide tables, one of clips and one of controllers, keyed by asset name and
 * holding shared handles. Adding under a taken name either replaces the entry or leaves it, and a
 * lookup gives null for an unknown name. LoadFile parses the whole file first and then fills the
 * tables through the replacing adds.
 */
#include "engine/anim/anim_library.h"

#include <map>

#include "engine/anim/anim_json.h"

namespace mz {
namespace {

struct Tables {
  std::map<std::string, ClipHandle, std::less<>> clips;
  std::map<std::string, ControllerHandle, std::less<>> controllers;
};

Tables& T() {
  static Tables t;
  return t;
}

template <class Map, class H>
bool AddIfAbsent(Map& m, const H& h) {
  if (!h) return false;
  auto [it, inserted] = m.try_emplace(h->name(), h);
  // A taken name still counts as success when it holds this same handle.
  return inserted || it->second == h;
}

template <class Map>
auto Find(const Map& m, std::string_view name) -> typename Map::mapped_type {
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

}  // namespace

void AnimLibrary::AddClip(ClipHandle clip) {
  // std::move is only a cast here, so the name is read before the assignment empties clip.
  if (clip) T().clips[clip->name()] = std::move(clip);
}
bool AnimLibrary::AddClipIfAbsent(const ClipHandle& clip) { return AddIfAbsent(T().clips, clip); }
ClipHandle AnimLibrary::FindClip(std::string_view name) { return Find(T().clips, name); }

void AnimLibrary::AddController(ControllerHandle c) {
  if (c) T().controllers[c->name()] = std::move(c);
}
bool AnimLibrary::AddControllerIfAbsent(const ControllerHandle& c) { return AddIfAbsent(T().controllers, c); }
ControllerHandle AnimLibrary::FindController(std::string_view name) { return Find(T().controllers, name); }

std::string AnimLibrary::LoadFile(const std::string& path) {
  AnimJsonResult r = LoadAnimFile(path);
  // Leaving here on an error means a failed file adds nothing.
  if (!r.error.empty()) return r.error;
  for (auto& c : r.clips) AddClip(std::move(c));
  for (auto& c : r.controllers) AddController(std::move(c));
  return {};
}

void AnimLibrary::Clear() {
  T().clips.clear();
  T().controllers.clear();
}

}  // namespace mz
