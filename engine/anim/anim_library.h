#pragma once
// Clips and controllers by name, for the places that can only name them: prefab JSON, copies made
// by Instantiate (a component's fields are copied by name), and controllers loaded from JSON that
// play clips made elsewhere. Names are process-wide asset names: give two different clips two
// different names.
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace mz {

class AnimLibrary {
 public:
  /// Adds a clip under its name, replacing one of that name.
  static void AddClip(ClipHandle clip);
  /// Adds a clip unless its name is taken; true when it went in (or was already the one there).
  static bool AddClipIfAbsent(const ClipHandle& clip);
  static ClipHandle FindClip(std::string_view name);

  static void AddController(ControllerHandle controller);
  static bool AddControllerIfAbsent(const ControllerHandle& controller);
  static ControllerHandle FindController(std::string_view name);

  /// Reads a file of clips and controllers (anim_json.h) and adds them all. Returns the error,
  /// naming the file and the field, or "" when everything went in.
  static std::string LoadFile(const std::string& path);

  /// Forgets everything (players keep the handles they hold).
  static void Clear();
};

}  // namespace mz
