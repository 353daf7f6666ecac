#pragma once
// A fresh folder under the system's temporary one for the files of a test (a preference store, a
// cache, a server's database), removed with everything in it by Remove() or when the holder goes.
//
//   ASSERT_TRUE(dir_.Make("mz-track"));
//   mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace mztest {

class TempDir {
 public:
  TempDir() = default;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { Remove(); }

  /// Makes a new folder "<prefix>-XXXXXX" (the X's random), in place of the one held before; false
  /// if it cannot be made.
  bool Make(const std::string& prefix) {
    Remove();
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(templ.data())) return false;
    path_ = templ;
    return true;
  }

  /// The folder; empty when none is held.
  const std::string& path() const { return path_; }

  /// Removes the folder and what it holds, if one is held.
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
  }

 private:
  std::string path_;
};

}  // namespace mztest
