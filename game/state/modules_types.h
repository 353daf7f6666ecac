#pragma once
// Types that the fields of `Modules` are made of. Engine types of rendering, sound and the interface
// are only named here: the game state holds references to them for the modules that use them and
// never reaches into them, so every module that includes the state stays light.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_texture.h"

namespace mz {
class Text;       // a label of the interface
class Image;      // a picture of the interface (sprite, colour, fill amount)
class Mesh;
class Material;
class AudioClip;
class Font;
}  // namespace mz

/// The loaded terrain pack; defined by the track module.
struct TerrainPack;
class SoundPlayer;

namespace Modules {

using StringList = std::vector<std::string>;
using FloatList = std::vector<float>;
using ObjectRef = mz::Ref<mz::SceneObject>;
using ObjectList = std::vector<mz::Ref<mz::SceneObject>>;
using TextRef = mz::Ref<mz::Text>;
using ImageRef = mz::Ref<mz::Image>;
using SpriteRef = std::shared_ptr<mz::Sprite>;
using SpriteList = std::vector<std::shared_ptr<mz::Sprite>>;
using MeshRef = std::shared_ptr<mz::Mesh>;
using MaterialRef = std::shared_ptr<mz::Material>;
using MaterialList = std::vector<std::shared_ptr<mz::Material>>;
using AudioClipRef = std::shared_ptr<mz::AudioClip>;
using AudioClipList = std::vector<std::shared_ptr<mz::AudioClip>>;

}  // namespace Modules

/// A collectable item of the missions: its icon and its model on the track.
struct ListMissionsClass {
  Modules::SpriteRef icon;
  Modules::ObjectRef model;
};

/// A letter of the challenges: the one-letter text and the letter's model on the track.
struct ListChallengeClass {
  std::string value;
  Modules::ObjectRef model;
};

/// A board's icon, by board code.
struct IconHoverBuy {
  std::string code;
  Modules::SpriteRef icon;
};

/// A country's flag picture.
struct ListSpriteFlags {
  ListSpriteFlags() = default;
  ListSpriteFlags(std::string code_, Modules::SpriteRef icon_) : code(std::move(code_)), icon(std::move(icon_)) {}
  std::string code;
  Modules::SpriteRef icon;
};
