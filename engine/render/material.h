#pragma once
// A material: a shader, a main colour, a texture and named float and colour properties. Materials
// are shared: every renderer that shows "#ff8800" holds the same one, so writing to a shared
// material repaints all of them (ask a renderer for its own copy to change one alone).
//
// Properties the shaders read (others are kept and copied, but draw nothing):
//   every shader   _Color (the main colour), _TileX, _TileY (texture repeats), _ScrollX, _ScrollY
//                  (texture offset per second), _DoubleSided (1: faces draw from both sides)
//   Lit, Water     _Emission (colour added after lighting: pickups glow)
//   Water          _WaveHeight, _WaveSpeed, _WaveLength (waves need a divided plane)
//   Sky            _TopColor, _HorizonColor, _BottomColor, _SunColor, _SunSize, _CloudColor,
//                  _Rotation (degrees the sky is turned about the vertical)
//   Particle       _Additive (1: light adds up, 0: blended)
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace mz {

enum class Shader {
  kLit,          // flat lit: directional light, hemisphere ambient, fog, bend
  kUnlit,        // colour × texture, fog, bend
  kTransparent,  // lit and alpha blended, drawn after the opaque world, far to near
  kWater,        // lit, moving waves and scrolling ripples
  kSky,          // the procedural gradient sky, drawn where nothing else is
  kParticle,     // camera-facing soft sprites and blob shadows
};
inline constexpr int kShaderCount = 6;

/// "Lit", "Unlit", "Transparent", "Water", "Sky", "Particle" (ignoring case); empty when unknown.
std::optional<Shader> ParseShader(std::string_view name);
std::string_view ShaderName(Shader s);

class Material {
 public:
  explicit Material(Shader shader = Shader::kLit, Color color = Color::white());

  /// A copy with its own identity (and a name that says so), for a change on one renderer only.
  std::shared_ptr<Material> Clone() const;

  Shader shader() const { return shader_; }
  void SetShader(Shader s);
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  Color color() const { return color_; }
  void SetColor(Color c);
  const TexturePtr& mainTexture() const { return texture_; }
  void SetMainTexture(TexturePtr t);

  /// Named properties; "_Color" is the main colour.
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetColor(std::string_view name, Color c);
  Color GetColor(std::string_view name, Color fallback = Color::white()) const;
  bool HasProperty(std::string_view name) const;

  /// Takes shader, colour, texture and every named property of `other` (a train livery onto the
  /// second material of a carriage). Identity and name stay.
  void CopyPropertiesFrom(const Material& other);

  /// Alpha blended, drawn after the opaque world.
  bool transparent() const;
  bool doubleSided() const { return GetFloat("_DoubleSided") > 0.5f; }

  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

  /// Unique for the life of the process; draws are grouped by it.
  uint64_t id() const { return id_; }
  /// Moves on every change, so the device can keep what it worked out from the properties.
  uint64_t version() const { return version_; }

  // ---- ready-made looks -------------------------------------------------------------------------
  /// A gradient sky with a sun and slow clouds; `_Rotation` turns it.
  static std::shared_ptr<Material> ProceduralSky(Color top, Color horizon, Color bottom);
  /// Blue moving water with light ripples.
  static std::shared_ptr<Material> Water(Color deep, Color light);

 private:
  Shader shader_;
  Color color_;
  TexturePtr texture_;
  std::string name_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace mz
