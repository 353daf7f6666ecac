#pragma once
// The key-value preference store: string and integer values kept in one file. Every Save() writes a
// temporary file, flushes it to disk and renames it over the old one, so a crash, a kill or a full
// disk leaves either the old store or the new one, never a torn or empty file. The game marks the
// store changed and the frame's end writes it once (Flush).
//
// Reading is forgiving key by key: a value of a kind the store does not hold (a fraction, null, a
// list, an integer beyond 32 bits) reads as absent, so its key falls back to the caller's default,
// while every other key of the file still reads. Only a file that is not a store at all is set
// aside (as `path.bad`, the last few kept numbered), and a file that cannot even be opened or read
// is never touched: the store then runs on defaults in memory and saves nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace mz {

class PreferenceStore {
 public:
  using Value = std::variant<int32_t, std::string>;

  /// What Open() found at the store's path.
  enum class OpenResult {
    kRead,        // a store file, read (values of an unknown kind read as absent)
    kMissing,     // no file yet: an empty store
    kSetAside,    // not a store file: moved aside to path.bad, the store starts empty
    kUnreadable,  // could not be opened or read (permission, I/O): left alone, saving is off
  };

  /// Where the values of this process stand against the disk.
  enum class Trouble {
    kNone,
    kSaveFailed,  // the last save was refused (read-only folder, full disk); the next one tries again
    kSavingOff,   // the file could not be read, or set aside, so nothing is written this process
  };

  /// The store of this process; Open() must have been called (the platform does it at start-up).
  static PreferenceStore& Get();
  /// Opens (and reads) the store file at `path`; see OpenResult for what a bad file does. Every
  /// finding worth a word (a file set aside, values that fall back, a file left unread) is reported.
  static PreferenceStore& Open(const std::string& path);
  /// Closes the process store without saving (tests).
  static void Close();
  /// True between Open() and Close().
  static bool Opened();

  /// Where the store's messages go (default: a line on stderr). One line per event, never per save.
  static void SetReporter(std::function<void(const std::string&)> reporter);

  explicit PreferenceStore(std::string path);

  bool HasKey(const std::string& key) const;
  /// The text under `key`; an integer value reads as its decimal text.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  /// The integer under `key`; a text that is a whole decimal integer (optional "-") reads as that
  /// number, anything else (or no value) as `defaultValue`.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes the store to disk now. False when the disk refused (the previous file is then untouched,
  /// the values stay in memory and the next Save tries again) or when saving is off for this process.
  bool Save();

  /// Marks the store as changed. The game's saves do this and no more: the end of the frame writes
  /// the store once (Flush), however many values changed in it, so the changes of one frame reach
  /// the disk together or not at all.
  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  /// Writes the store when it is marked changed. A refused write leaves it marked, so the next
  /// flush tries again.
  bool Flush();
  /// Flushes the process store, when one is open: at the end of every frame, and before the
  /// process may end (quit, the window losing focus).
  static void FlushOpened();
  /// Number of times this store was written to disk (tests count the writes of a frame).
  int64_t writeCount() const { return writeCount_; }

  /// The values that read (values of an unknown kind are kept aside, see unreadValues()).
  const std::map<std::string, Value>& values() const { return values_; }
  /// Values of the file that are neither a 32-bit integer nor a text, as JSON text: they read as
  /// absent but go back to the file unchanged until their key is written or deleted.
  const std::map<std::string, std::string>& unreadValues() const { return unread_; }
  const std::string& path() const { return path_; }
  OpenResult openResult() const { return openResult_; }
  /// True when the file found at Open() was not a store and was set aside.
  bool recoveredFromBadFile() const { return openResult_ == OpenResult::kSetAside; }
  Trouble trouble() const;

  /// What a store file holds, read without changing anything on disk.
  struct FileContents {
    OpenResult result = OpenResult::kMissing;
    std::map<std::string, Value> values;
    std::map<std::string, std::string> unread;
    std::string error;  // why the file is unreadable or not a store
  };
  static FileContents Read(const std::string& path);
  /// The values of a readable store file; nullopt when it is missing or not a readable store.
  static std::optional<std::map<std::string, Value>> ReadFile(const std::string& path, bool* missing);
  /// The store as a JSON object (key -> string or number), for --dump-prefs.
  std::string ToJson() const;

  /// Store files set aside are kept as path.bad (the newest), path.bad.1 ... up to this many.
  static constexpr int kKeptBadFiles = 5;

 private:
  void SetAside(const std::string& why);

  std::string path_;
  std::map<std::string, Value> values_;
  std::map<std::string, std::string> unread_;
  OpenResult openResult_ = OpenResult::kMissing;
  bool savingOff_ = false;   // the file on disk must not be written over this process
  bool saveFailed_ = false;  // the last attempt to write was refused
  bool dirty_ = false;       // changed since the last write
  int64_t writeCount_ = 0;
};

}  // namespace mz
