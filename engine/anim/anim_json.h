#pragma once
// Clips and controllers as JSON, for content kept in files.
//
//   {"clips": [{
//      "name": "DialogOpen", "wrapMode": "once", "length": 0.25,
//      "tracks": [
//        {"path": "Box", "property": "scale", "interpolation": "smooth",
//         "keys": [[0, [0, 0, 0]], [0.25, [1, 1, 1]]]},
//        {"path": "", "property": "float", "name": "alpha", "keys": [[0, 0], [0.2, 1]]},
//        {"path": "Box", "property": "color", "name": "color", "keys": [[0, [1, 1, 1, 0]]]},
//        {"path": "Shine", "property": "active", "keys": [[0, false], [0.1, true]]}],
//      "events": [{"time": 0.25, "function": "OnOpened", "string": "", "float": 0, "int": 0}]}],
//    "controllers": [{
//      "name": "DialogBox", "defaultState": "Hidden",
//      "states": [{"name": "Open", "clip": "DialogOpen", "speed": 1, "wrapMode": "once", "endEvent": ""}],
//      "transitions": [{"from": "Hidden", "trigger": "TriOpen", "to": "Open", "fade": 0},
//                      {"from": "Open", "to": "Shown"}]}]}
//
// Properties: "position", "rotation" (Euler degrees), "scale", "float", "color", "active". A
// transition without a trigger is taken when its state's once clip ends; "from": "*" is any state.
// Controllers find their clips in the same document first, then in the AnimLibrary.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace mz {

struct AnimJsonResult {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::vector<std::shared_ptr<AnimatorController>> controllers;
  std::string error;  // "<where>: <field path>: <what>"; empty on success
};

/// Reads a document of clips and controllers; `where` starts every error (a file name).
AnimJsonResult ReadAnimJson(const nlohmann::json& doc, const std::string& where);
/// Reads a file; a missing or unparsable file is an error naming it.
AnimJsonResult LoadAnimFile(const std::string& path);

nlohmann::json ClipToJson(const AnimationClip& clip);
nlohmann::json ControllerToJson(const AnimatorController& controller);

}  // namespace mz
