/*
 * Reads the track catalogue from JSON, checks it field by field, and fills a pool loader with the
 * chunk templates and scene lists it names. Loading the catalogue touches no scene; its result is
 * then passed to the functions that fill the pool, either in one call or as a begin step followed
 * by one call per template. Errors travel back as text, and the first one ends the work. Scene and
 * template positions in the catalogue become the indexes used by the pool, so order matters
 * throughout.
 */
#include "game/track/terrain_catalogue.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/prefab.h"
#include "game/state/content_folder.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

using json = nlohmann::json;

// A missing key and a value of another type both give false and leave `out` untouched, so the
// caller words the error.
bool ReadText(const json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Names are looked up, never joined into paths; files are relative paths that stay in the folder.
bool IsSafeFile(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  // Whole path parts are compared: "city1/../U00.json" is refused, while "a..b.json" passes.
  for (const auto& part : std::filesystem::path(file))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

std::optional<TerrainCatalogue> TerrainCatalogue::Load(const std::string& folder, std::string* error) {
  const std::string path = folder + "/catalogue.json";
  auto fail = [&](const std::string& field) -> std::optional<TerrainCatalogue> {
    if (error) *error = path + ": " + field;
    return std::nullopt;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot be read");
  // With exceptions turned off, malformed text yields a discarded value, which the next line turns
  // into an ordinary error.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not valid JSON");

  TerrainCatalogue c;
  auto version = j.find("version");
  // Only JSON integers pass: 1.0 is a float and is refused.
  if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() < 0) return fail("version: expected a whole number");
  c.version = version->get<int>();

  auto terrains = j.find("terrains");
  if (terrains == j.end() || !terrains->is_array()) return fail("terrains: expected a list");
  for (size_t i = 0; i < terrains->size(); ++i) {
    const json& t = (*terrains)[i];
    Terrain entry;
    std::string where = "terrains[" + std::to_string(i) + "]";
    if (!t.is_object() || !ReadText(t, "name", entry.name) || entry.name.empty()) return fail(where + ".name: expected text");
    if (!ReadText(t, "file", entry.file) || !IsSafeFile(entry.file)) return fail(where + ".file: expected a path inside the folder");
    c.terrains.push_back(std::move(entry));
  }

  auto scenes = j.find("scenes");
  if (scenes == j.end() || !scenes->is_array()) return fail("scenes: expected a list");
  for (size_t i = 0; i < scenes->size(); ++i) {
    const json& s = (*scenes)[i];
    SceneList scene;
    std::string where = "scenes[" + std::to_string(i) + "]";
    std::string kind;
    if (!s.is_object() || !ReadText(s, "name", scene.name)) return fail(where + ".name: expected text");
    if (!ReadText(s, "kind", kind)) return fail(where + ".kind: expected text");
    if (kind == "normal") scene.kind = TerrainSceneKind::normal;
    else if (kind == "bonus") scene.kind = TerrainSceneKind::bonus;
    else if (kind == "temple") scene.kind = TerrainSceneKind::temple;
    else return fail(where + ".kind: expected normal, bonus or temple");
    auto codes = s.find("codes");
    if (codes == s.end() || !codes->is_array()) return fail(where + ".codes: expected a list");
    for (const json& code : *codes) {
      // A code is not matched against the templates here; one that no template carries later gives
      // an empty pool entry.
      if (!code.is_string() || code.get_ref<const std::string&>().empty()) return fail(where + ".codes: expected chunk codes");
      scene.codes.push_back(code.get<std::string>());
    }
    c.scenes.push_back(std::move(scene));
  }
  return c;
}

// With kinds normal, bonus, normal, asking for normal gives 0 and 2, which also index the pool's
// listSceneTerrain.
std::vector<int> TerrainCatalogue::IndexesOf(TerrainSceneKind kind) const {
  std::vector<int> out;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].kind == kind) out.push_back(static_cast<int>(i));
  return out;
}

std::string TrackContentDir() { return ContentFolder::Path() + "/track"; }

std::string LoadIncludedTerrains(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue, const std::string& folder,
                                 SceneObject* templateHolder) {
  BeginIncludedTerrains(pool, catalogue);
  for (size_t i = 0; i < catalogue.terrains.size(); ++i) {
    // A failure stops here, but templates added by earlier steps stay in the pool's lists.
    std::string error = LoadIncludedTerrain(pool, catalogue, i, folder, templateHolder);
    if (!error.empty()) return error;
  }
  return {};
}

void BeginIncludedTerrains(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue) {
  pool.listNameTerrain.clear();
  pool.listTypeTerrain.clear();
  pool.listLocalTerrain.clear();
  pool.listSceneTerrain.clear();
  for (const TerrainCatalogue::Terrain& t : catalogue.terrains) pool.listNameTerrain.push_back(t.name);
  for (const TerrainCatalogue::SceneList& s : catalogue.scenes) pool.listSceneTerrain.emplace_back(s.codes);
}

std::string LoadIncludedTerrain(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue, size_t index,
                                const std::string& folder, SceneObject* templateHolder) {
  // An index past the end throws std::out_of_range instead of returning an error text.
  const TerrainCatalogue::Terrain& t = catalogue.terrains.at(index);
  PrefabLoad load = LoadPrefabFile(folder + "/" + t.file, *templateHolder->scene(), &templateHolder->transform());
  if (!load.root) return load.error;
  auto* info = load.root->GetComponent<TerrainInformation>();
  if (!info) return folder + "/" + t.file + ": components: the root carries no TerrainInformation";
  // The track spaces chunks by half of each length: 40 followed by 60 puts their centres 50 apart.
  // Two zero lengths would land on the same spot.
  if (info->lengthTerrain <= 0) return folder + "/" + t.file + ": TerrainInformation.lengthTerrain: must be above 0";
  pool.listTypeTerrain.emplace_back(info);
  // Both lists refer to the same template. A pack replaces listTypeTerrain, while this list stays
  // as the fallback and is looked up by position in listNameTerrain, so templates must be added in
  // catalogue order without gaps.
  pool.listLocalTerrain.emplace_back(info);
  return {};
}
