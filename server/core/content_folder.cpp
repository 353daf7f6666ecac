/*
 * Answers requests for the terrain pack, its version and avatar pictures out of one folder, with
 * two in-memory caches behind one mutex. File contents pass through ReadCached, which compares the
 * file's time and size with the remembered ones before it reads again; portraits drawn for codes
 * without a file are kept for the object's life. Results share ownership of the bytes, so a reply
 * in progress keeps its data when the cache moves on to a newer file.
 */
#include "server/core/content_folder.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "server/core/avatar_picture.h"

namespace mz::server {

namespace {

constexpr size_t kMaxPackBytes = 512u << 20;
constexpr size_t kMaxPictureBytes = 4u << 20;

// On success stem and extension are views into name, so they must not outlive its text.
bool IsPictureName(std::string_view name, std::string_view& stem, std::string_view& extension) {
  // The last dot counts, so "a.b.jpg" has the stem "a.b", which the loop below refuses for its
  // dot.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 32) return false;
  stem = name.substr(0, dot);
  extension = name.substr(dot + 1);
  if (extension != "jpg" && extension != "png") return false;
  for (const char c : stem) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;  // also keeps "/" and ".." out of the path
  }
  return true;
}

bool IsHeroCode(std::string_view stem) {
  if (stem.size() != 3) return false;
  for (const char c : stem) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const std::string> ContentFolder::ReadCached(const std::string& path, size_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return nullptr;
  const int64_t modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  // Held during the read as well, so two requests for a changed file read it once, while requests
  // for other files wait.
  std::lock_guard lock(mutex_);
  CachedFile& cached = files_[path];
  // Both time and size must match; a new entry has no bytes yet and is therefore read.
  if (cached.bytes && cached.modifiedNanos == modified && cached.size == info.st_size) return cached.bytes;
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  std::ostringstream contents;
  contents << file.rdbuf();
  cached.bytes = std::make_shared<const std::string>(contents.str());
  // The stamp was taken before the read, so a file modified since then shows up as a mismatch on
  // the next call.
  cached.modifiedNanos = modified;
  cached.size = info.st_size;
  return cached.bytes;
}

std::string ContentFolder::VersionReply() {
  int64_t version = 0;
  if (!dir_.empty()) {
    if (auto text = ReadCached(dir_ + "/terrainsdata.version", 64)) {
      std::string_view digits = *text;
      // A version file that ends with a line break still parses: "12\n" becomes 12.
      while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r' || digits.back() == ' ')) {
        digits.remove_suffix(1);
      }
      while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
      int64_t parsed = 0;
      bool ok = !digits.empty() && digits.size() <= 9;
      for (const char c : digits) {
        ok = ok && c >= '0' && c <= '9';
        parsed = parsed * 10 + (c - '0');
      }
      if (ok) version = parsed;
    }
  }
  return "version: " + std::to_string(version);
}

std::optional<ServedFile> ContentFolder::TerrainPack() {
  if (dir_.empty()) return std::nullopt;
  auto bytes = ReadCached(dir_ + "/terrainsdata", kMaxPackBytes);
  if (!bytes) return std::nullopt;
  return ServedFile{std::move(bytes), "application/octet-stream"};
}

std::optional<ServedFile> ContentFolder::Avatar(std::string_view fileName) {
  std::string_view stem, extension;
  if (!IsPictureName(fileName, stem, extension)) return std::nullopt;
  const char* type = extension == "png" ? "image/png" : "image/jpeg";
  if (!dir_.empty()) {
    // A picture in the folder wins over a drawn one, even for a hero code.
    if (auto bytes = ReadCached(dir_ + "/avatars/" + std::string(fileName), kMaxPictureBytes)) {
      return ServedFile{std::move(bytes), type};
    }
  }
  if (!IsHeroCode(stem)) return std::nullopt;
  // Taken only now because ReadCached locks the same mutex, which one thread cannot lock twice.
  std::lock_guard lock(mutex_);
  auto it = drawn_.find(fileName);
  if (it == drawn_.end()) {
    // Keyed by the whole file name, so "001.jpg" and "001.png" are drawn and kept apart; three
    // digits and two extensions limit the map to 2000 entries.
    auto bytes = std::make_shared<const std::string>(
        DrawAvatar(stem, extension == "png" ? PictureFormat::kPng : PictureFormat::kJpeg));
    it = drawn_.emplace(std::string(fileName), std::move(bytes)).first;
  }
  return ServedFile{it->second, type};
}

}  // namespace mz::server
