#pragma once
// The key-value preference store: string and integer values kept in one file. Every Save() writes a
// temporary file, flushes it to disk and renames it over the old one, so a crash, a kill or a full
// disk leaves either the old store or the new one, never a torn or empty file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace mz {

class PreferenceStore {
 public:
  using Value = std::variant<int32_t, std::string>;

  /// The store of this process; Open() must have been called (the platform does it at start-up).
  static PreferenceStore& Get();
  /// Opens (and reads) the store file at `path`. A missing file is an empty store; an unreadable or
  /// garbled one is moved aside to `path + ".bad"` and the store starts empty.
  static PreferenceStore& Open(const std::string& path);
  /// Closes the process store without saving (tests).
  static void Close();

  explicit PreferenceStore(std::string path);

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  /// The integer under `key`; `defaultValue` when absent or stored as a string.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes the store to disk. False when the disk refused; the previous file is then untouched and
  /// the values stay in memory, so the game goes on and the next Save tries again.
  bool Save();

  const std::map<std::string, Value>& values() const { return values_; }
  const std::string& path() const { return path_; }
  /// True when the file found at Open() could not be read and was set aside.
  bool recoveredFromBadFile() const { return recovered_; }

  /// Reads a store file; nullopt when it is missing or not a valid store.
  static std::optional<std::map<std::string, Value>> ReadFile(const std::string& path, bool* missing);
  /// The store as a JSON object (key -> string or number), for --dump-prefs.
  std::string ToJson() const;

 private:
  std::string path_;
  std::map<std::string, Value> values_;
  bool recovered_ = false;
};

}  // namespace mz
