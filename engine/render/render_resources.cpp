/*
 * Keeps shared meshes and materials in two process-wide tables, one for each resource type. A
 * table holds cached and registered resources strongly and made-up names weakly, and maps resource
 * ids back to names, so a pointer can be turned into text and found again. Mesh recipes and
 * colours are looked up by a text key first and built only on a miss.
 */
#include "engine/render/render_resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace mz {
namespace {

// The transparent comparator lets a string_view be looked up without building a string. Kept names
// are searched before loose ones.
template <class T>
struct Library {
  std::map<std::string, std::shared_ptr<T>, std::less<>> kept;  // recipes, colours and registered names
  std::map<std::string, std::weak_ptr<T>, std::less<>> loose;   // made-up names of unregistered resources
  std::unordered_map<uint64_t, std::string> names;              // id → the name it can be found by

  std::shared_ptr<T> Find(std::string_view name) {
    if (auto it = kept.find(name); it != kept.end()) return it->second;
    if (auto it = loose.find(name); it != loose.end()) {
      if (auto p = it->second.lock()) return p;
      loose.erase(it);
    }
    return nullptr;
  }
  // The id entry is written before the name is moved away. A resource kept under two names is
  // found by both, but NameOf gives the later one; null is ignored.
  void Keep(std::string name, std::shared_ptr<T> p) {
    if (!p) return;
    names[p->id()] = name;
    kept[std::move(name)] = std::move(p);
  }
  // A resource without a name gets one from its id, such as "~mesh17" for id 17, and keeps that
  // name on later calls. Null gives an empty string.
  std::string NameOf(const std::shared_ptr<T>& p, const char* prefix) {
    if (!p) return {};
    if (auto it = names.find(p->id()); it != names.end()) {
      // A stale loose entry can share an id slot only with its own object: ids are never reused.
      return it->second;
    }
    std::string n = std::string(prefix) + std::to_string(p->id());
    names[p->id()] = n;
    loose[n] = p;
    // Forget loose names whose resource died, so the tables do not grow with churn.
    if (loose.size() > 64 && loose.size() % 64 == 0) {
      for (auto it = loose.begin(); it != loose.end();) {
        if (it->second.expired()) {
          // The id entries go first, because the comparison reads the key of the loose entry
          // erased next.
          std::erase_if(names, [&](auto& kv) { return kv.second == it->first; });
          it = loose.erase(it);
        } else {
          ++it;
        }
      }
    }
    return n;
  }
  void Clear() {
    kept.clear();
    loose.clear();
    names.clear();
  }
};

Library<Mesh>& Meshes() {
  static Library<Mesh> lib;
  return lib;
}
Library<Material>& Materials() {
  static Library<Material> lib;
  return lib;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view t) {
  if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
  float ch[4] = {1, 1, 1, 1};
  // Each pass reads two digits after the '#': in "#ff8000" the pairs at 1, 3 and 5 fill channels
  // 0, 1 and 2. Alpha keeps its 1 unless a fourth pair is given.
  for (size_t i = 0; i + 1 < t.size(); i += 2) {
    int hi = HexDigit(t[i + 1]), lo = HexDigit(t[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(ch[0], ch[1], ch[2], ch[3]);
}

std::string ToHexColor(Color c) {
  // Clamped and rounded to a byte, so 0.5 becomes 127.5 and then 128, written as 80.
  auto b = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  if (b(c.a) == 255) std::snprintf(buf, sizeof(buf), "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
  else std::snprintf(buf, sizeof(buf), "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

MeshPtr RenderResources::GetMesh(const MeshRecipe& recipe) {
  std::string key = recipe.Key();
  auto& lib = Meshes();
  if (auto m = lib.Find(key)) return m;
  MeshPtr m = recipe.Build();
  lib.Keep(std::move(key), m);
  return m;
}

void RenderResources::RegisterMesh(std::string name, MeshPtr mesh) {
  // The name is copied here before the move below; a mesh that already has a name keeps it.
  if (mesh && mesh->name().empty()) mesh->SetName(name);
  Meshes().Keep(std::move(name), std::move(mesh));
}

MeshPtr RenderResources::FindMesh(std::string_view name) { return Meshes().Find(name); }

std::string RenderResources::NameOf(const MeshPtr& mesh) { return Meshes().NameOf(mesh, "~mesh"); }

MaterialPtr RenderResources::ColorMaterial(Color color, Shader shader) {
  std::string key = ToHexColor(color);
  // Lit materials carry no suffix, so a plain "#rrggbb" finds them in the table.
  if (shader != Shader::kLit) key += "/" + std::string(ShaderName(shader));
  auto& lib = Materials();
  if (auto m = lib.Find(key)) return m;
  // The colour goes through its own text, so every colour that rounds to one key gives the same
  // material, whichever was asked for first.
  auto m = std::make_shared<Material>(shader, *ParseHexColor(ToHexColor(color)));
  m->SetName(key);
  lib.Keep(key, m);
  return m;
}

void RenderResources::RegisterMaterial(std::string name, MaterialPtr material) {
  if (material && material->name().empty()) material->SetName(name);
  Materials().Keep(std::move(name), std::move(material));
}

// An exact table name wins; otherwise the text is split at the first slash and read as a colour.
// "#FF0000/Unlit" misses the table but ends at the lower-case key that ColorMaterial builds. Text
// that is no colour, or an unknown shader name, gives null.
MaterialPtr RenderResources::FindMaterial(std::string_view name, Shader colourShader) {
  if (auto m = Materials().Find(name)) return m;
  // "#rrggbb/Unlit": a colour with its shader spelled out.
  std::string_view colour = name, shaderName;
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    colour = name.substr(0, slash);
    shaderName = name.substr(slash + 1);
  }
  auto c = ParseHexColor(colour);
  if (!c) return nullptr;
  Shader s = colourShader;
  if (!shaderName.empty()) {
    auto parsed = ParseShader(shaderName);
    if (!parsed) return nullptr;
    s = *parsed;
  }
  return ColorMaterial(*c, s);
}

std::string RenderResources::NameOf(const MaterialPtr& material) {
  return Materials().NameOf(material, "~material");
}

// Loose names are left out of both counts, since they own nothing.
size_t RenderResources::meshCount() { return Meshes().kept.size(); }
size_t RenderResources::materialCount() { return Materials().kept.size(); }

void RenderResources::Clear() {
  Meshes().Clear();
  Materials().Clear();
}

}  // namespace mz
