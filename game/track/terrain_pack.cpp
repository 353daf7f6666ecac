/*
 * Reads a terrain pack from JSON bytes, writes it back and builds chunk templates from its
 * entries. Parse checks the envelope and the outer form of each entry but leaves the contents of a
 * prefab alone. LoadTerrain checks those when a chunk is asked for, first as a JSON tree and then
 * as a built object, so one bad prefab costs that chunk and not the whole pack. Failures come back
 * as an empty result, with the reason in a string the caller may leave out.
 */
#include "game/track/terrain_pack.h"

#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "game/track/terrain_information.h"

using namespace mz;

namespace {

using json = nlohmann::json;

constexpr size_t kMaxNameLength = 128;

// Names are keys made of plain path-like segments: nothing a pack says can read as "go up".
bool IsPackName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  size_t start = 0;
  // The test is <= so that a trailing slash is caught: for "a/" the second pass starts at 2, the
  // end of the text, finds an empty part and refuses the name. A double slash fails the same way.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                c == '.';
      if (!ok) return false;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// The prefab loader reads these members with typed look-ups; a pack must not hand it other types.
bool CheckObject(const json& o, int depth, std::string* why) {
  // Absent members are accepted; one that is present must have the expected type. The first
  // failure ends the walk, so the reason describes that one alone.
  auto fail = [&](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  if (depth > kMaxTerrainPrefabDepth) return fail("objects nested deeper than " + std::to_string(kMaxTerrainPrefabDepth));
  if (!o.is_object()) return fail("an object that is not a JSON object");
  if (auto it = o.find("name"); it != o.end() && !it->is_string()) return fail("a name that is not text");
  if (auto it = o.find("active"); it != o.end() && !it->is_boolean()) return fail("an active flag that is not a bool");
  if (auto it = o.find("components"); it != o.end()) {
    if (!it->is_array()) return fail("components that are not a list");
    for (const json& c : *it) {
      if (!c.is_object()) return fail("a component that is not a JSON object");
      auto type = c.find("type");
      if (type == c.end() || !type->is_string()) return fail("a component without a type");
      if (!IsTerrainComponentType(type->get_ref<const std::string&>()))
        return fail("a component a chunk may not hold: " + type->get<std::string>());
    }
  }
  if (auto it = o.find("children"); it != o.end()) {
    if (!it->is_array()) return fail("children that are not a list");
    for (const json& child : *it)
      if (!CheckObject(child, depth + 1, why)) return false;
  }
  return true;
}

// Values nested inside one component field are bounded too, so no later walk of the tree recurses
// without end.
bool CheckDepth(const json& j, int depth) {
  // Each level of children costs two levels of JSON, the list and the object in it, hence the
  // factor 2: a child object at depth 3 sits at JSON depth 6.
  if (depth > kMaxTerrainPrefabDepth * 2) return false;
  if (j.is_object() || j.is_array())
    for (const json& e : j)
      if (!CheckDepth(e, depth + 1)) return false;
  return true;
}

}  // namespace

// The match is exact and case-sensitive. A component type newly used on chunks has to be listed
// here too, or LoadTerrain refuses the prefabs that hold it.
bool IsTerrainComponentType(std::string_view type) {
  static constexpr std::array<std::string_view, 10> kTypes = {
      "TerrainInformation", "Crossroads",   "BarrierController", "BarrierInformation", "ItemInformation",
      "BoxCollider",        "MeshRenderer", "MeshFilter",        "Light",              "BlobShadow"};
  for (std::string_view t : kTypes)
    if (t == type) return true;
  return false;
}

bool CheckTerrainPrefab(const json& prefab, std::string* why) {
  // This walk also covers component fields, which CheckObject does not look into beyond the type.
  if (!CheckDepth(prefab, 0)) {
    if (why) *why = "values nested too deep";
    return false;
  }
  return CheckObject(prefab, 0, why);
}

bool IsUsableTerrain(const SceneObject* root) {
  if (!root) return false;
  const auto* info = root->GetComponent<TerrainInformation>();
  // The track hides a chunk by comparing its z with half this length, a test that stays false for
  // an infinite or NaN length, so such a chunk would never be recycled.
  return info && std::isfinite(info->lengthTerrain) && info->lengthTerrain > 0 && info->lengthTerrain <= 1000;
}

std::optional<TerrainPack> TerrainPack::Parse(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* what) -> std::optional<TerrainPack> {
    if (error) *error = what;
    return std::nullopt;
  };
  if (bytes.size() > kMaxTerrainPackBytes) return fail("the pack is larger than the game accepts");
  // With exceptions switched off, a syntax error gives a discarded value, which the next line
  // turns into an ordinary failure.
  json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("the pack is not a JSON document");
  auto format = j.find("format");
  if (format == j.end() || !format->is_string() || format->get_ref<const std::string&>() != kTerrainPackFormat)
    return fail("the file is not a terrain pack");
  auto formatVersion = j.find("formatVersion");
  if (formatVersion == j.end() || !formatVersion->is_number_integer() ||
      formatVersion->get<int64_t>() != kTerrainPackFormatVersion)
    return fail("the pack has a form this game does not read");
  auto version = j.find("version");
  // The range is tested on 64 bits, before the value is narrowed to int below.
  if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() < 0 ||
      version->get<int64_t>() > INT32_MAX)
    return fail("the pack has no usable version");
  auto entries = j.find("entries");
  if (entries == j.end() || !entries->is_array()) return fail("the pack has no entry list");
  if (entries->size() > kMaxTerrainPackEntries) return fail("the pack has more entries than the game accepts");

  TerrainPack pack;
  pack.version = static_cast<int>(version->get<int64_t>());
  for (json& e : *entries) {
    auto name = e.is_object() ? e.find("name") : e.end();
    auto kind = e.is_object() ? e.find("kind") : e.end();
    auto prefab = e.is_object() ? e.find("prefab") : e.end();
    // The order matters, as each test relies on the ones before it: the name is read only once it
    // is known to be text. A repeated name is dropped as well, so the first entry with it wins.
    bool ok = e.is_object() && name != e.end() && name->is_string() && IsPackName(name->get_ref<const std::string&>()) &&
              kind != e.end() && kind->is_string() && prefab != e.end() && prefab->is_object() &&
              !pack.Find(name->get_ref<const std::string&>());
    if (!ok) {
      ++pack.dropped_;
      continue;
    }
    // The prefab tree is moved out of the parsed document, which is not used again, to spare a
    // deep copy.
    pack.Add({name->get<std::string>(), kind->get<std::string>(), std::move(*prefab)});
  }
  return pack;
}

std::string TerrainPack::Serialize() const {
  json entries = json::array();
  for (const TerrainPackEntry& e : entries_) entries.push_back({{"name", e.name}, {"kind", e.kind}, {"prefab", e.prefab}});
  json j = {{"format", kTerrainPackFormat},
            {"formatVersion", kTerrainPackFormatVersion},
            {"version", version},
            {"entries", std::move(entries)}};
  // Text that is not valid UTF-8 is written with replacement characters; the default handler would
  // throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

void TerrainPack::Add(TerrainPackEntry entry) {
  if (byName_.count(entry.name)) return;
  // The map stores an index, not a pointer, so it stays valid when the vector grows. It is filled
  // first because the next line moves the name away.
  byName_.emplace(entry.name, entries_.size());
  entries_.push_back(std::move(entry));
}

// The pointer refers into the entry vector, so a later Add may invalidate it.
const TerrainPackEntry* TerrainPack::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

TerrainInformation* TerrainPack::LoadTerrain(std::string_view name, Scene& scene, Transform* parent,
                                             std::string* why) const {
  auto fail = [&](std::string what) -> TerrainInformation* {
    if (why) *why = std::move(what);
    return nullptr;
  };
  const TerrainPackEntry* e = Find(std::string(kTerrainFolder) + std::string(name));
  if (!e) return fail("not in the pack");
  // Parse accepts any text as kind, so entries of other kinds can be in the pack and are turned
  // away here.
  if (e->kind != kTerrainKind) return fail("not a chunk template");
  std::string bad;
  // The reasons are worded to follow "holds", as in "holds a name that is not text".
  if (!CheckTerrainPrefab(e->prefab, &bad)) return fail("holds " + bad);

  // The prefab loader may still refuse a value deep inside a field (a colour that is no colour);
  // whatever it had built by then is taken down again so a bad entry leaves nothing behind.
  const int rootsBefore = scene.rootCount();
  PrefabLoad load;
  try {
    load = LoadPrefab(e->prefab, scene, parent);
  } catch (const std::exception& ex) {
    // An exception is turned into an empty root, so both ways of failing share the clean-up below.
    load.root = nullptr;
    load.error = ex.what();
  }
  if (!load.root) {
    // Counting down keeps the remaining indexes right even if a root leaves the list at once;
    // roots that existed before the load are not touched.
    for (int i = scene.rootCount() - 1; i >= rootsBefore; --i) Destroy(scene.GetRoot(i));
    Engine::Get().FlushDestroyed();
    return fail(load.error.empty() ? "cannot be built" : load.error);
  }
  // This can only be judged on the built object, because the length is read from its component and
  // not from the JSON.
  if (!IsUsableTerrain(load.root)) {
    Destroy(load.root);
    Engine::Get().FlushDestroyed();
    return fail("not a usable chunk template");
  }
  return load.root->GetComponent<TerrainInformation>();
}

