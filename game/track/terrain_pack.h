#pragma once
// The terrain pack "terrainsdata": the track's chunk templates with the version they were built at,
// so the score server can hand out new track content without a new build of the game.
//
// File form: one UTF-8 JSON document, written by mizzletrek-pack from content/track:
//
//   {"format": "mizzletrek-terrainsdata", "formatVersion": 1, "version": 7,
//    "entries": [{"name": "terrains/U00", "kind": "terrain", "prefab": {...}}, ...]}
//
// `prefab` is the prefab JSON of engine/core/prefab.h. Chunk templates are stored in the terrain
// folder, under "terrains/" + the template's catalogue name. Entry names are lookup keys and nothing
// else: nothing turns them into paths. A downloaded pack is untrusted, so parsing bounds its size,
// entry count, name length and nesting depth, and a template may only use the component types a
// chunk is made of (IsTerrainComponentType).
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mz {
class Scene;
class SceneObject;
class Transform;
}  // namespace mz
class TerrainInformation;

inline constexpr std::string_view kTerrainPackFormat = "mizzletrek-terrainsdata";
inline constexpr int kTerrainPackFormatVersion = 1;
inline constexpr std::string_view kTerrainFolder = "terrains/";
inline constexpr std::string_view kTerrainKind = "terrain";
inline constexpr size_t kMaxTerrainPackBytes = 64u << 20;
inline constexpr size_t kMaxTerrainPackEntries = 4096;
inline constexpr int kMaxTerrainPrefabDepth = 64;

struct TerrainPackEntry {
  std::string name;
  std::string kind;
  nlohmann::json prefab;
};

struct TerrainPack {
 public:
  int version = 0;

  /// Reads a pack. Nullopt when the bytes are not a pack at all (too large, not JSON, another
  /// format); single bad entries are dropped and counted in `droppedEntries`.
  static std::optional<TerrainPack> Parse(std::string_view bytes, std::string* error = nullptr);
  /// The file form; the same pack always gives the same bytes.
  std::string Serialize() const;

  /// Adds an entry; a later entry with a name already present is ignored.
  void Add(TerrainPackEntry entry);
  const TerrainPackEntry* Find(std::string_view name) const;
  const std::vector<TerrainPackEntry>& entries() const { return entries_; }
  int droppedEntries() const { return dropped_; }

  /// Builds the chunk template stored under `name` in the terrain folder, or null when there is
  /// none, it is of another kind, uses a component a chunk may not hold, or is not a usable chunk
  /// (no TerrainInformation on its root, or a length that is not a positive number).
  TerrainInformation* LoadTerrain(std::string_view name, mz::Scene& scene, mz::Transform* parent,
                                  std::string* why = nullptr) const;

 private:
  std::vector<TerrainPackEntry> entries_;
  std::map<std::string, size_t, std::less<>> byName_;
  int dropped_ = 0;
};

/// Component types a chunk template is made of: the track's own, the obstacles and pickups, and
/// the engine parts a chunk shows and collides with.
bool IsTerrainComponentType(std::string_view type);
/// Checks a prefab tree for depth and component types; names the first offence in `why`.
bool CheckTerrainPrefab(const nlohmann::json& prefab, std::string* why);
/// True for a usable chunk template root: it carries a TerrainInformation whose length is a
/// positive number of at most a kilometre.
bool IsUsableTerrain(const mz::SceneObject* root);

