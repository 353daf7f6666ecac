/*
 * Locates the game's data folder by testing candidates for two marker files. Find tries the
 * override, then the environment variable, then the places around the executable, and takes the
 * first that passes. Nothing is cached, so each call checks the disk again and the override must
 * be set before the first one.
 */
#include "game/state/content_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ContentFolder {
namespace {

std::string gOverride;

// The files every content folder has; a folder without them is not one.
constexpr const char* kMarkers[] = {"track/catalogue.json", "runner/hero_001.json"};

// Without a readable /proc/self/exe the list stays empty. For /opt/game/bin/app it holds
// /opt/game/bin/content, then the share path under /opt/game/bin, /opt/game, /opt and /.
std::vector<fs::path> BesideTheExecutable() {
  std::vector<fs::path> places;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return places;
  places.push_back(exe.parent_path() / "content");
  for (fs::path dir = exe.parent_path();; dir = dir.parent_path()) {
    places.push_back(dir / "share" / "mizzletrek" / "content");
    if (dir == dir.root_path() || dir.parent_path() == dir) break;
  }
  return places;
}

std::string Given(const std::string& folder, const char* by, std::string* why) {
  if (Holds(folder)) return folder;
  if (why) *why = folder + " (" + by + ") holds no game content: " + kMarkers[0] + " or " + kMarkers[1] + " is missing";
  return {};
}

}  // namespace

void SetOverride(const std::string& folder) { gOverride = folder; }

bool Holds(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // With the error code passed in, a file that cannot be examined counts as missing and does not
  // throw.
  for (const char* marker : kMarkers)
    if (!fs::is_regular_file(fs::path(folder) / marker, ec)) return false;
  return true;
}

std::string Find(std::string* why) {
  if (!gOverride.empty()) return Given(gOverride, "--content-dir", why);
  if (const char* env = std::getenv("MZ_CONTENT_DIR"); env && *env) return Given(env, "MZ_CONTENT_DIR", why);
  const std::vector<fs::path> places = BesideTheExecutable();
  for (const fs::path& p : places)
    if (Holds(p.string())) return p.string();
  if (why) {
    *why = "no game content found; looked in";
    for (size_t i = 0; i < places.size(); ++i) *why += (i ? ", " : " ") + places[i].string();
    *why += ". Give the folder with --content-dir DIR or MZ_CONTENT_DIR";
  }
  return {};
}

std::string Path() {
  std::string found = Find();
  return found.empty() ? std::string("<no content folder>") : found;
}

}  // namespace ContentFolder
