#pragma once
// The track content included with the game, as content/track/catalogue.json lists it: the chunk
// templates by name (each in its own prefab file), the scenes with their kind and chunk codes, and
// the version the terrain pack built from the same files carries.
//
//   {"version": 1,
//    "terrains": [{"name": "U00", "file": "city1/U00.json"}, ...],
//    "scenes": [{"name": "Brickport", "kind": "normal", "codes": ["U00", "U01", ...]}, ...]}
//
// The files are built in: one that cannot be read is a broken build, and the error names the file
// and the field.
#include <optional>
#include <string>
#include <vector>

namespace mz {
class Scene;
class SceneObject;
}  // namespace mz
class CreatePoolTerrains;

enum class TerrainSceneKind { normal, bonus, temple };

struct TerrainCatalogue {
  struct Terrain {
    std::string name;
    std::string file;  // relative to the catalogue's folder
  };
  struct SceneList {
    std::string name;
    TerrainSceneKind kind = TerrainSceneKind::normal;
    std::vector<std::string> codes;
  };

  int version = 0;
  std::vector<Terrain> terrains;
  std::vector<SceneList> scenes;

  /// Reads `folder`/catalogue.json; on failure `error` names the file and the field.
  static std::optional<TerrainCatalogue> Load(const std::string& folder, std::string* error);
  /// Scene indexes of one kind, in catalogue order.
  std::vector<int> IndexesOf(TerrainSceneKind kind) const;
};

/// The folder of the included track content: `track` in the content folder (content_folder.h).
std::string TrackContentDir();

/// Fills a pool loader from the included content: the template names, the scene code lists and the
/// templates themselves, loaded asleep under `templateHolder` (an inactive child of the pool
/// holder). Returns an error naming the file and the field, or "" on success.
std::string LoadIncludedTerrains(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue,
                                 const std::string& folder, mz::SceneObject* templateHolder);

/// The same in steps, for a scene built over frames: Begin sets the names and code lists and
/// empties the template list; each call of LoadIncludedTerrain adds template `index` (in catalogue
/// order) and returns an error, or "" on success.
void BeginIncludedTerrains(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue);
std::string LoadIncludedTerrain(CreatePoolTerrains& pool, const TerrainCatalogue& catalogue, size_t index,
                                const std::string& folder, mz::SceneObject* templateHolder);
