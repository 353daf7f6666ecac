#include "app/game/set_pref.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "game/state/save_load_data.h"
#include "game/state/saved_keys.h"
#include "game/state/task_data.h"

namespace mz::app {
namespace {

using SavedKeys::Codec;
using SavedKeys::SavedKey;

bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

/// The row that saves `key`: its own, or the family it belongs to (the task counters "SaveTask0"
/// to "SaveTask159"). Date-and-time families are six keys written together and are not set one
/// by one.
const SavedKey* RowOf(const std::string& key) {
  for (const SavedKey& row : SavedKeys::All())
    if (!row.family && key == row.key) return &row;
  for (const SavedKey& row : SavedKeys::All()) {
    const size_t n = std::strlen(row.key);
    if (!row.family || row.codec == Codec::kDateTime || key.compare(0, n, row.key) != 0) continue;
    int index = -1;
    if (ParseInt(std::string_view(key).substr(n), index) && index >= 0 && index < TaskData::kTaskCount) return &row;
  }
  return nullptr;
}

}  // namespace

bool SetPrefAsSaved(const std::string& pair, std::string* error) {
  const size_t eq = pair.find('=');
  if (eq == std::string::npos || eq == 0) {
    *error = "--set-pref takes KEY=VALUE, got \"" + pair + "\"";
    return false;
  }
  const std::string key = pair.substr(0, eq);
  const std::string value = pair.substr(eq + 1);
  const SavedKey* row = RowOf(key);
  if (!row) {
    *error = "--set-pref: the game saves no key \"" + key + "\"";
    return false;
  }
  const bool whole = row->kind == SavedKeys::Kind::kPlainInt || row->codec == Codec::kInt ||
                     row->codec == Codec::kRoundedScore;
  int number = 0;
  if (whole && !row->family && !ParseInt(value, number)) {
    *error = "--set-pref: " + key + " takes a whole number, got \"" + value + "\"";
    return false;
  }
  if (row->kind == SavedKeys::Kind::kPlainInt) {
    PreferenceStore& store = PreferenceStore::Get();
    store.SetInt(key, number);
    store.MarkDirty();
    return true;
  }
  // The check copy is scrambled with this device's key, as the game's load pass will read it.
  const std::string before = SaveLoadData::khoaBiMat;
  SaveLoadData::khoaBiMat = device::UniqueIdentifier().substr(0, 5);
  SaveLoadData::SaveData(key, value, true);
  SaveLoadData::khoaBiMat = before;
  return true;
}

}  // namespace mz::app
