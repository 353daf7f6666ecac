#pragma once
// Clip fields travel by name: prefab JSON, copies made by Instantiate and inspection see the clip's
// name, and a name read back is looked up in the animation library (where every clip made in code
// is kept). A name that is not there leaves the field empty: that kind then plays no clip.
#include <string>
#include <vector>

#include "engine/anim/anim_library.h"
#include "engine/core/field_visitor.h"

namespace clip_fields {

inline void Visit(mz::FieldVisitor& v, const char* name, mz::ClipHandle& clip) {
  const std::string before = clip ? clip->name() : std::string();
  std::string value = before;
  v(name, value);
  if (value != before) clip = value.empty() ? nullptr : mz::AnimLibrary::FindClip(value);
}

inline void Visit(mz::FieldVisitor& v, const char* name, std::vector<mz::ClipHandle>& clips) {
  std::vector<std::string> before;
  for (const auto& c : clips) before.push_back(c ? c->name() : std::string());
  std::vector<std::string> value = before;
  v(name, value);
  if (value == before) return;
  clips.clear();
  for (const std::string& n : value)
    if (mz::ClipHandle c = mz::AnimLibrary::FindClip(n)) clips.push_back(std::move(c));
}

}  // namespace clip_fields
