/*
 * Stores a shader, a main colour, a texture and two lists of named values, which are searched
 * front to back for an exact name. Changing any of these moves version_, even when the new value
 * equals the old one, while id_ is drawn once from a shared counter and stays. Clone and
 * CopyPropertiesFrom rest on that split: contents travel, identity does not. ProceduralSky and
 * Water fill a fresh material through the same setters.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace mz {
namespace {

// Atomic, so materials made on different threads still get different ids; counting starts at 1.
std::atomic<uint64_t> gNextMaterialId{1};

// Indexed by the numeric value of Shader, so the order has to match the enum; ParseShader casts
// the position straight back.
constexpr std::string_view kShaderNames[kShaderCount] = {"Lit", "Unlit", "Transparent", "Water", "Sky", "Particle"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

template <class T>
T* FindProp(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (auto& [k, v] : list)
    if (k == name) return &v;
  return nullptr;
}
template <class T>
const T* FindProp(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (auto& [k, v] : list)
    if (k == name) return &v;
  return nullptr;
}

}  // namespace

std::optional<Shader> ParseShader(std::string_view name) {
  for (int i = 0; i < kShaderCount; ++i)
    if (EqualsIgnoreCase(name, kShaderNames[i])) return static_cast<Shader>(i);
  return std::nullopt;
}

std::string_view ShaderName(Shader s) { return kShaderNames[static_cast<int>(s)]; }

Material::Material(Shader shader, Color color) : shader_(shader), color_(color), id_(gNextMaterialId++) {}

std::shared_ptr<Material> Material::Clone() const {
  // The constructor hands out the new id; the copy then brings over the texture and the named
  // properties.
  auto m = std::make_shared<Material>(shader_, color_);
  m->CopyPropertiesFrom(*this);
  m->name_ = name_.empty() ? std::string("(instance)") : name_ + " (instance)";
  return m;
}

void Material::SetShader(Shader s) {
  shader_ = s;
  ++version_;
}

void Material::SetColor(Color c) {
  color_ = c;
  ++version_;
}

void Material::SetMainTexture(TexturePtr t) {
  texture_ = std::move(t);
  ++version_;
}

void Material::SetFloat(std::string_view name, float v) {
  if (float* f = FindProp(floats_, name)) *f = v;
  else floats_.emplace_back(std::string(name), v);
  ++version_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const float* f = FindProp(floats_, name);
  return f ? *f : fallback;
}

void Material::SetColor(std::string_view name, Color c) {
  // The main colour lives in color_ alone and never enters the list, so both overloads and color()
  // agree; returning here also moves version_ once, not twice.
  if (name == "_Color") return SetColor(c);
  if (Color* p = FindProp(colors_, name)) *p = c;
  else colors_.emplace_back(std::string(name), c);
  ++version_;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  if (name == "_Color") return color_;
  const Color* c = FindProp(colors_, name);
  return c ? *c : fallback;
}

bool Material::HasProperty(std::string_view name) const {
  // The main colour counts as present on all materials. Floats and colours are separate lists, so
  // one name may exist in both.
  return name == "_Color" || FindProp(floats_, name) || FindProp(colors_, name);
}

void Material::CopyPropertiesFrom(const Material& o) {
  // Copying a material onto itself changes nothing, so version_ stays where it is.
  if (&o == this) return;
  shader_ = o.shader_;
  color_ = o.color_;
  texture_ = o.texture_;
  floats_ = o.floats_;
  colors_ = o.colors_;
  ++version_;
}

bool Material::transparent() const {
  return shader_ == Shader::kTransparent || shader_ == Shader::kParticle;
}

std::shared_ptr<Material> Material::ProceduralSky(Color top, Color horizon, Color bottom) {
  auto m = std::make_shared<Material>(Shader::kSky, top);
  m->SetName("Sky");
  m->SetColor("_TopColor", top);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_BottomColor", bottom);
  m->SetColor("_SunColor", Color(1.0f, 0.96f, 0.82f));
  m->SetFloat("_SunSize", 0.04f);
  m->SetColor("_CloudColor", Color(1, 1, 1, 0.9f));
  m->SetFloat("_Rotation", 0);
  m->SetMainTexture(Texture::Clouds(256, 64, 7, 0.58f));
  return m;
}

std::shared_ptr<Material> Material::Water(Color deep, Color light) {
  auto m = std::make_shared<Material>(Shader::kWater, Color::white());
  m->SetName("Water");
  m->SetMainTexture(Texture::Ripples(deep, light));
  m->SetFloat("_WaveHeight", 0.25f);
  m->SetFloat("_WaveSpeed", 1.5f);
  m->SetFloat("_WaveLength", 6.0f);
  m->SetFloat("_ScrollY", -0.15f);
  m->SetFloat("_TileX", 4);
  m->SetFloat("_TileY", 4);
  return m;
}

}  // namespace mz
