/*
 * Reads a JSON file of settings into memory and writes it back by way of a temporary file and a
 * rename. Open sorts the outcome of Read into four cases, and these decide whether the store
 * starts filled or empty and whether it may write at all. Setters change only the maps in memory;
 * the disk is reached through Save, or through Flush once MarkDirty was called. savingOff_ blocks
 * writing for the life of the store, while saveFailed_ lasts until a save succeeds. One
 * process-wide store and one reporter are shared by the static functions.
 */
#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

namespace mz {
namespace {
std::unique_ptr<PreferenceStore> gStore;
// Written into the file as "format"; Read does not look at it, so raising it alone changes nothing
// for old or new files.
constexpr int kFormatVersion = 1;

void ReportToStderr(const std::string& line) { std::cerr << line << "\n"; }
std::function<void(const std::string&)> gReporter = ReportToStderr;

void Report(const std::string& line) {
  if (gReporter) gReporter(line);
}

std::string ErrorText(int error) { return std::strerror(error); }

// A write may take fewer bytes than asked: with 100 bytes left and 60 taken, the loop goes on at
// byte 60 with 40 left. A signal that interrupts the call is no failure. On false, errno still
// holds the reason, which Save puts into its message.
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

/// The whole file, or the errno of the open, stat or read that failed.
struct FileBytes {
  std::string data;
  int error = 0;
};
// After a failed read, data may hold the part that came before it, so the caller must look at
// error first.
FileBytes ReadBytes(const std::string& path) {
  FileBytes out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno;
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    // A directory can be opened for reading, so it is caught here. As an error it ends as
    // kUnreadable, and Open then neither renames it nor saves over it.
    out.error = EISDIR;
  } else {
    char buf[64 * 1024];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        out.error = errno;
        break;
      }
      if (n == 0) break;
      out.data.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return out;
}

/// A stored value the store holds: a text, or a number that is a whole 32-bit integer.
std::optional<PreferenceStore::Value> ReadValue(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned()) {
    auto n = v.get<uint64_t>();
    // The parser gives non-negative integers as unsigned and negative ones as signed, hence the
    // two branches. 2147483647 passes; 2147483648 falls through to nullopt and ends up among the
    // unread values.
    if (n <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(n);
  } else if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
  } else if (v.is_number_float()) {
    // A tool that writes every number as a double still means the integer.
    double d = v.get<double>();
    // 3.0 reads as 3, while 2.5 is refused. The range is checked before the cast because
    // converting a double that does not fit is undefined.
    if (std::isfinite(d) && d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
  }
  return std::nullopt;
}

// The whole text must be the number: "-12" gives -12, while "12x", "+5", " 5", an empty text and
// "2147483648" give nullopt.
std::optional<int32_t> ParseDecimal(const std::string& s) {
  int32_t n = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, n);
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return n;
}

std::string JoinKeys(const std::map<std::string, std::string>& m) {
  std::string out;
  for (auto& [k, v] : m) out += (out.empty() ? "" : ", ") + k;
  return out;
}
}  // namespace

PreferenceStore& PreferenceStore::Get() {
  assert(gStore && "PreferenceStore::Open must run first");
  // With asserts compiled out, a missing Open yields a store without a path: it works in memory,
  // and its Save reports success without writing.
  if (!gStore) gStore = std::make_unique<PreferenceStore>("");
  return *gStore;
}

void PreferenceStore::SetReporter(std::function<void(const std::string&)> reporter) {
  gReporter = reporter ? std::move(reporter) : ReportToStderr;
}

PreferenceStore& PreferenceStore::Open(const std::string& path) {
  // Replaces an earlier store without saving it, so unsaved changes are lost and references from
  // Get or an earlier Open dangle.
  gStore = std::make_unique<PreferenceStore>(path);
  PreferenceStore& s = *gStore;
  FileContents file = Read(path);
  s.openResult_ = file.result;
  switch (file.result) {
    case OpenResult::kRead:
      s.values_ = std::move(file.values);
      s.unread_ = std::move(file.unread);
      if (!s.unread_.empty())
        Report(path + ": " + std::to_string(s.unread_.size()) +
               " saved value(s) of a kind the game does not store read as their defaults: " + JoinKeys(s.unread_));
      break;
    case OpenResult::kMissing: break;
    case OpenResult::kSetAside: s.SetAside(file.error); break;
    case OpenResult::kUnreadable:
      // Permission or I/O trouble says nothing about the data: never rename it, never write over it.
      s.savingOff_ = true;
      Report("cannot read " + path + " (" + file.error +
             "): playing on defaults, and nothing is saved this time, so the file stays as it is");
      break;
  }
  return s;
}

void PreferenceStore::SetAside(const std::string& why) {
  // The newest bad file is path.bad; older ones move up to path.bad.1 ... and the oldest goes.
  const std::string bad = path_ + ".bad";
  std::error_code ec;
  // Runs from the oldest down so that no file is overwritten before it has moved. With five kept,
  // .bad.3 goes over .bad.4, then .bad.2 to .bad.3, .bad.1 to .bad.2, and .bad to .bad.1. Gaps in
  // the row make a rename fail, which is ignored; ec counts only after the last rename below.
  for (int i = kKeptBadFiles - 1; i >= 1; --i) {
    std::string from = i == 1 ? bad : bad + "." + std::to_string(i - 1);
    std::filesystem::rename(from, bad + "." + std::to_string(i), ec);
  }
  std::filesystem::rename(path_, bad, ec);
  if (ec) {
    // The bad file is still at path_, and the next save would rename over its only copy.
    savingOff_ = true;
    Report(path_ + " is not a saved-data file (" + why + "), and it cannot be kept aside (" + ec.message() +
           "): playing on defaults, and nothing is saved this time, so the file stays as it is");
    return;
  }
  Report(path_ + " is not a saved-data file (" + why + "): kept it as " + bad + " and started from defaults");
}

void PreferenceStore::Close() { gStore.reset(); }
bool PreferenceStore::Opened() { return gStore != nullptr; }

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

PreferenceStore::Trouble PreferenceStore::trouble() const {
  // Checked first because Save returns early when saving is off and so never updates saveFailed_.
  if (savingOff_) return Trouble::kSavingOff;
  return saveFailed_ ? Trouble::kSaveFailed : Trouble::kNone;
}

// Counts unread values too, so a key can exist here while GetInt and GetString return the default
// for it.
bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0 || unread_.count(key) > 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::to_string(std::get<int32_t>(it->second));
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return ParseDecimal(std::get<std::string>(it->second)).value_or(defaultValue);
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  // A key lives in one of the two maps only. ValuesJson writes the unread values last, so an entry
  // left here would replace the new value in the file.
  unread_.erase(key);
  values_[key] = std::move(value);
}
void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  unread_.erase(key);
  values_[key] = value;
}
void PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  unread_.erase(key);
}
void PreferenceStore::DeleteAll() {
  values_.clear();
  unread_.clear();
}

namespace {
nlohmann::json ValuesJson(const std::map<std::string, PreferenceStore::Value>& values,
                          const std::map<std::string, std::string>& unread) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int32_t>(&v))
      j[k] = *i;
    else
      j[k] = std::get<std::string>(v);
  }
  // These texts came from dump in Read, so parsing them again restores the value as it was; the
  // false turns off exceptions.
  for (auto& [k, raw] : unread) j[k] = nlohmann::json::parse(raw, nullptr, false);
  return j;
}
}  // namespace

std::string PreferenceStore::ToJson() const {
  // Bad bytes in a key or value are replaced rather than thrown on: a dump never fails.
  return ValuesJson(values_, unread_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PreferenceStore::Save() {
  if (path_.empty()) {
    // A store without a path has nowhere to write; clearing the mark keeps Flush from calling
    // again for the same change.
    dirty_ = false;
    return true;
  }
  if (savingOff_) return false;
  nlohmann::json doc;
  doc["format"] = kFormatVersion;
  doc["values"] = ValuesJson(values_, unread_);
  // Invalid UTF-8 in a value must not make the dump throw; replace it instead.
  std::string data = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::filesystem::path target(path_);
  std::error_code ec;
  // An error here is not looked at: if the folder is still absent, the open below fails and
  // reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Placed beside the target, since a rename replaces a file in one step only within one file
  // system.
  std::string tmp = path_ + ".tmp";
  std::string failed;  // the step that was refused, with the system's reason
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    failed = "cannot create " + tmp + ": " + ErrorText(errno);
  } else {
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents. The close is checked as well, as some file systems report a write error
    // only there.
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) failed = "cannot write " + tmp + ": " + ErrorText(errno);
    if (::close(fd) != 0 && failed.empty()) failed = "cannot write " + tmp + ": " + ErrorText(errno);
    if (failed.empty() && ::rename(tmp.c_str(), path_.c_str()) != 0)
      failed = "cannot rename " + tmp + ": " + ErrorText(errno);
    if (!failed.empty()) ::unlink(tmp.c_str());
  }
  if (!failed.empty()) {
    // Only the first failure in a row is reported, as a marked store tries again at each flush.
    // dirty_ stays as it was, which is what brings that retry about.
    if (!saveFailed_)
      Report("cannot save " + path_ + " (" + failed +
             "): the game goes on and tries again at the next save; the file keeps the last values saved");
    saveFailed_ = true;
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  // By now the new file is in place, so a folder that cannot be opened does not turn the save into
  // a failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (saveFailed_) Report("saving to " + path_ + " works again");
  saveFailed_ = false;
  dirty_ = false;
  ++writeCount_;
  return true;
}

bool PreferenceStore::Flush() { return !dirty_ || Save(); }

void PreferenceStore::FlushOpened() {
  if (gStore) gStore->Flush();
}

PreferenceStore::FileContents PreferenceStore::Read(const std::string& path) {
  FileContents out;
  FileBytes bytes = ReadBytes(path);
  // ENOTDIR means that a part of the path is a plain file, so there can be no store there either.
  if (bytes.error == ENOENT || bytes.error == ENOTDIR) {
    out.result = OpenResult::kMissing;
    return out;
  }
  if (bytes.error != 0) {
    out.result = OpenResult::kUnreadable;
    out.error = ErrorText(bytes.error);
    return out;
  }
  auto doc = nlohmann::json::parse(bytes.data, nullptr, false);
  // The order matters: contains and the lookup come after the object check, because indexing a
  // non-object by key throws. An empty file does not parse and so counts as not JSON, not as
  // missing.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    out.result = OpenResult::kSetAside;
    out.error = doc.is_discarded() ? "not JSON" : "no values object";
    return out;
  }
  out.result = OpenResult::kRead;
  for (auto& [k, v] : doc["values"].items()) {
    if (std::optional<Value> value = ReadValue(v))
      out.values[k] = std::move(*value);
    else
      out.unread[k] = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return out;
}

std::optional<std::map<std::string, PreferenceStore::Value>> PreferenceStore::ReadFile(const std::string& path,
                                                                                      bool* missing) {
  FileContents file = Read(path);
  // Tells the two kinds of nullopt apart: no file, or one that cannot be used. Unread values are
  // dropped without a word here.
  if (missing) *missing = file.result == OpenResult::kMissing;
  if (file.result != OpenResult::kRead) return std::nullopt;
  return std::move(file.values);
}

}  // namespace mz
