#pragma once
// What the server serves from its content folder: the terrain pack and its version, written there by
// the pack tool, and avatar pictures. Files are re-read when they change on disk, so a new pack can be
// dropped in (written beside and renamed over the old one) while the server runs.
//
//   DIR/terrainsdata           the terrain pack
//   DIR/terrainsdata.version   its version: one decimal integer
//   DIR/avatars/NAME.jpg|png   pictures of the avatar folder; a hero code without a file gets a drawn one
//   DIR/missions.txt, DIR/challenges.txt   rotation tables (see DailyRotation)
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace mz::server {

struct ServedFile {
  std::shared_ptr<const std::string> bytes;
  const char* contentType = "application/octet-stream";
};

class ContentFolder {
 public:
  /// `dir` may be empty: no pack, version 0, drawn avatars only.
  explicit ContentFolder(std::string dir) : dir_(std::move(dir)) {}

  /// "version: N" with the version file's number, "version: 0" without a usable one.
  std::string VersionReply();
  /// The pack's bytes; nullopt when there is no pack.
  std::optional<ServedFile> TerrainPack();
  /// A picture of the avatar folder by file name ("001.jpg"); nullopt for a name that is not a picture
  /// name or has no picture.
  std::optional<ServedFile> Avatar(std::string_view fileName);

  const std::string& dir() const { return dir_; }

 private:
  struct CachedFile {
    int64_t modifiedNanos = -1;
    int64_t size = -1;
    std::shared_ptr<const std::string> bytes;
  };
  std::shared_ptr<const std::string> ReadCached(const std::string& path, size_t maxBytes);

  std::string dir_;
  std::mutex mutex_;
  std::map<std::string, CachedFile> files_;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> drawn_;
};

}  // namespace mz::server
