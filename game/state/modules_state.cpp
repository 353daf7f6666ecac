// The whole-state views of Modules: back to the initial values, and the JSON dump of every profile
// and run field (the executable's --dump-modules).
#include <charconv>

#include <nlohmann/json.hpp>

#include "game/state/game_boot.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/task_data.h"

namespace Modules {

void ResetToInitialValues() {
// Each entry of the two field lists expands to one assignment from its own initialiser. A field
// added to a list is therefore reset here and dumped below without further code, provided its type
// has a ToJson overload. The variadic part lets an initialiser contain commas.
#define MZ_MODULES_FIELD(Type, name, ...) name = Type{__VA_ARGS__};
#include "game/state/modules_profile_fields.inc"
#include "game/state/modules_run_fields.inc"
#undef MZ_MODULES_FIELD
  SaveLoadData::khoaBiMat = SaveLoadData::kKeyBeforeProfile;
  TaskData::ResetToInitialValues();
  // With the hook empty, UpdateIndexRunTerrain does nothing until one is set again; the cleared
  // thresholds do the same for UpdateValueSensitivity.
  getPointRunTerrain = nullptr;
  swipeThresholds = {};
  SetServerBase(kServerBase);
}

}  // namespace Modules

namespace {

using nlohmann::json;

// Floats go out in their shortest exact form (1.58, not 1.5800000429153442).
json ToJson(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return static_cast<double>(v);
  // Parsing the short text yields the double nearest to 1.58, which prints as 1.58; widening the
  // float directly would carry its binary error into the output.
  return json::parse(std::string(buf, end), nullptr, false);
}
json ToJson(int v) { return v; }
json ToJson(bool v) { return v; }
json ToJson(const std::string& v) { return v; }
json ToJson(const Modules::StringList& v) { return v; }
json ToJson(const Modules::FloatList& v) {
  json a = json::array();
  for (float f : v) a.push_back(ToJson(f));
  return a;
}
json ToJson(const mz::Vector2& v) { return json::array({ToJson(v.x), ToJson(v.y)}); }
json ToJson(const mz::Color& c) { return json::array({ToJson(c.r), ToJson(c.g), ToJson(c.b), ToJson(c.a)}); }
json ToJson(StatusGame s) {
  static const char* const kNames[] = {"menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
  // A value outside the name table is written as its number instead of reading past the array, so
  // a new state needs a name here and a higher limit.
  int i = static_cast<int>(s);
  return i >= 0 && i < 8 ? json(kNames[i]) : json(i);
}
// A reference whose object is gone is written as null, so lists keep their length and positions.
json ToJson(const Modules::ObjectRef& r) { return r ? json(r->name()) : json(nullptr); }
json ToJson(const Modules::ObjectList& list) {
  json a = json::array();
  for (const auto& r : list) a.push_back(ToJson(r));
  return a;
}
json ToJson(const std::vector<ListMissionsClass>& list) {
  json a = json::array();
  for (const auto& m : list) a.push_back(ToJson(m.model));
  return a;
}
json ToJson(const std::vector<ListChallengeClass>& list) {
  json a = json::array();
  for (const auto& c : list) a.push_back(c.value);
  return a;
}
json ToJson(const std::vector<ListSpriteFlags>& list) {
  json a = json::array();
  for (const auto& f : list) a.push_back(f.code);
  return a;
}

}  // namespace

std::string DumpModulesJson() {
  json out = json::object();
// The field's own name becomes its key, so renaming a field changes the dump.
#define MZ_MODULES_FIELD(Type, name, ...) out[#name] = ToJson(Modules::name);
#include "game/state/modules_profile_fields.inc"
#include "game/state/modules_run_fields.inc"
#undef MZ_MODULES_FIELD
  out["distanceEnemy"] = static_cast<int>(Modules::distanceEnemy);
  out["TaskData"] = {{"pageTask", TaskData::pageTask}, {"listTask", TaskData::listTask}};
  // The JSON object sorts its keys, so the output order does not depend on the order of the field
  // lists.
  return out.dump(2);
}
