/*
 * Keeps one process-wide store in gStore: Open replaces it and fills its map through ReadFile,
 * getters and setters then work on that map in memory, and Save writes it out. References from Get
 * or Open die with the next Open or Close. There is no locking, so callers must not use the store
 * from several threads at once. ReadFile takes back the document Save writes: an object whose
 * "values" member maps keys to integers or strings.
 */
#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace mz {
namespace {
std::unique_ptr<PreferenceStore> gStore;
constexpr int kFormatVersion = 1;

// write() may accept fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes
// with 4 accepted, 6 are left. An interrupted call is retried; another error can leave part of the
// data written, which is why Save aims this at a temporary file.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

PreferenceStore& PreferenceStore::Get() {
  assert(gStore && "PreferenceStore::Open must run first");
  // Where assert is compiled out, an early call gets a fresh store instead of a null dereference.
  if (!gStore) gStore = std::make_unique<PreferenceStore>("");
  return *gStore;
}

PreferenceStore& PreferenceStore::Open(const std::string& path) {
  gStore = std::make_unique<PreferenceStore>(path);
  bool missing = false;
  auto values = ReadFile(path, &missing);
  if (values) {
    gStore->values_ = std::move(*values);
  } else if (!missing) {
    // Keep the unreadable file for a developer to look at; the player starts from defaults.
    std::error_code ec;
    // The error_code overload keeps a failed rename from throwing during start-up.
    std::filesystem::rename(path, path + ".bad", ec);
    gStore->recovered_ = true;
  }
  return *gStore;
}

void PreferenceStore::Close() { gStore.reset(); }

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null when the key holds an integer, so a type mismatch yields the default, with
  // no conversion.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

// Assignment replaces the old value whatever its type, so a key can change from integer to string.
void PreferenceStore::SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void PreferenceStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }
void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }
void PreferenceStore::DeleteAll() { values_.clear(); }

namespace {
nlohmann::json ValuesJson(const std::map<std::string, PreferenceStore::Value>& values) {
  // Starting from an object makes an empty map dump as {} rather than null, which ReadFile would
  // reject.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int32_t>(&v))
      j[k] = *i;
    else
      j[k] = std::get<std::string>(v);
  }
  return j;
}
}  // namespace

std::string PreferenceStore::ToJson() const {
  // Bad bytes in a key or value are replaced rather than thrown on: a dump never fails.
  return ValuesJson(values_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PreferenceStore::Save() {
  // A store without a path lives in memory only, and saving it counts as success.
  if (path_.empty()) return true;
  nlohmann::json doc;
  doc["format"] = kFormatVersion;
  doc["values"] = ValuesJson(values_);
  // Invalid UTF-8 in a value must not make the dump throw; replace it instead.
  std::string data = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::filesystem::path target(path_);
  std::error_code ec;
  // The error is not checked because a directory that could not be made lets the open below fail.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the real name on
  // incomplete contents.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::optional<std::map<std::string, PreferenceStore::Value>> PreferenceStore::ReadFile(const std::string& path,
                                                                                      bool* missing) {
  if (missing) *missing = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A file that exists but cannot be opened is not missing, so Open treats it as a bad one.
    if (missing) *missing = !std::filesystem::exists(path);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
    return std::nullopt;
  std::map<std::string, Value> out;
  for (auto& [k, v] : doc["values"].items()) {
    if (v.is_number_integer()) {
      auto n = v.get<int64_t>();
      // Read as 64 bits, 2147483648 is seen to be out of range instead of wrapping to a negative
      // number. One unfit value rejects the whole file, so no partial store is loaded.
      if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
      out[k] = static_cast<int32_t>(n);
    } else if (v.is_string()) {
      out[k] = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace mz
