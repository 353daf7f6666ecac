/*
 * Answers requests from files on disk, or starts a download and remembers where its reply belongs.
 * The folder and the list of pending downloads are shared by the static methods, and SetFolder()
 * has to come first for anything to be cached. Get() queues a download, and a later Poll() writes
 * it out once the request is done. Without a usable folder, Get() still downloads but stores
 * nothing.
 */
#include "engine/net/download_cache.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace mz {
namespace {

struct Pending {
  std::shared_ptr<WebRequest> request;
  std::string file;
};

std::string& Folder() {
  static std::string folder;
  return folder;
}
std::vector<Pending>& PendingList() {
  static std::vector<Pending> list;
  return list;
}

// Cache files are named by a hash of the address and the version, never by the address itself, so a
// hostile address cannot reach outside the cache folder.
std::string FileFor(const std::string& url, int version) {
  // Each byte is mixed in by XOR and a wrapping multiply. Changing either constant renames every
  // entry, so existing files would no longer be found.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ull;
  }
  std::ostringstream name;
  name << std::hex << h << "-v" << std::dec << version << ".bin";
  return Folder() + "/" + name.str();
}

}  // namespace

void DownloadCache::SetFolder(std::string folder) {
  Folder() = std::move(folder);
  // Failure does not throw; it shows up later as ready() returning false.
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
}

bool DownloadCache::ready() { return !Folder().empty() && std::filesystem::is_directory(Folder()); }

bool DownloadCache::ClearCache() {
  if (Folder().empty()) return false;
  std::error_code ec;
  bool ok = true;
  for (auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
    std::error_code rm;
    std::filesystem::remove_all(entry.path(), rm);
    // One failed removal does not stop the loop, so as much as possible is still deleted.
    ok = ok && !rm;
  }
  return ok && !ec;
}

bool DownloadCache::Has(const std::string& url, int version) {
  return ready() && std::filesystem::is_regular_file(FileFor(url, version));
}

std::shared_ptr<WebRequest> DownloadCache::Get(const std::string& url, int version) {
  if (Has(url, version)) {
    std::ifstream in(FileFor(url, version), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A file that could not be opened falls through to a download.
    if (in) return WebRequest::Completed(url, ss.str());
  }
  auto r = WebRequest::Get(url);
  // The path is fixed now, so a later SetFolder() does not move this entry.
  if (ready()) PendingList().push_back({r, FileFor(url, version)});
  return r;
}

void DownloadCache::Poll() {
  auto& list = PendingList();
  for (auto& p : list) {
    if (!p.request->done() || p.request->isError()) continue;
    // Write aside and rename, so a half-written copy is never served.
    std::string tmp = p.file + ".part";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << p.request->text();
      if (!out.flush()) continue;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p.file, ec);
  }
  // Done entries leave whether or not they were stored. Erasing waits until after the loop, which
  // still holds references into the list.
  std::erase_if(list, [](const Pending& p) { return p.request->done(); });
}

}  // namespace mz
