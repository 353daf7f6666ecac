/*
 * Makes a terrain pack in memory from a track content folder, and puts a pack with its version
 * number into a server folder. Building goes through the catalogue's terrains in order and gives
 * up at the first template that cannot be read or used, so a pack that comes back holds them all.
 * Installing first compares with what the folder already has, unless forced, and then writes two
 * files through one helper.
 */
#include "tools/pack/pack_builder.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/track/terrain_catalogue.h"

namespace pack {
namespace {

using json = nlohmann::json;

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes to `path`.part and renames that over `path`, so on POSIX someone opening `path` gets the
// old file or the whole new one.
bool WriteReplacing(const std::string& path, const std::string& bytes, std::string* error) {
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = f && std::fflush(f) == 0 && ok;
  // The bytes are synced before the rename; otherwise a power cut could leave the new name on a
  // file without its contents.
  ok = f && ::fsync(::fileno(f)) == 0 && ok;
  if (f) std::fclose(f);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

/// The version a version file holds; -1 when it holds no whole number.
long long VersionIn(const std::string& text) {
  // Only trailing spaces and line ends are dropped: "12\n", as the install writes it, reads as 12,
  // while " 12" and "12a" give -1.
  size_t end = text.find_last_not_of(" \r\n");
  std::string digits = end == std::string::npos ? std::string() : text.substr(0, end + 1);
  long long v = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty()) ? v : -1;
}

}  // namespace

std::optional<TerrainPack> BuildTerrainPack(const std::string& trackFolder, int version, std::string* error) {
  std::optional<TerrainCatalogue> catalogue = TerrainCatalogue::Load(trackFolder, error);
  if (!catalogue) return std::nullopt;
  TerrainPack out;
  out.version = version >= 0 ? version : catalogue->version;
  for (const TerrainCatalogue::Terrain& t : catalogue->terrains) {
    const std::string path = trackFolder + "/" + t.file;
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
      if (error) *error = path + ": cannot be read";
      return std::nullopt;
    }
    json prefab = json::parse(*text, nullptr, false);
    std::string why;
    if (prefab.is_discarded()) why = "not valid JSON";
    else if (!CheckTerrainPrefab(prefab, &why)) why = "holds " + why;
    if (!why.empty()) {
      if (error) *error = path + ": " + why;
      return std::nullopt;
    }
    const std::string name = std::string(kTerrainFolder) + t.name;
    if (out.Find(name)) {
      if (error) *error = trackFolder + "/catalogue.json: terrains: the name " + t.name + " is listed twice";
      return std::nullopt;
    }
    out.Add({name, std::string(kTerrainKind), std::move(prefab)});
  }
  return out;
}

bool InstallTerrainPack(const TerrainPack& pack, const std::string& folder, bool force, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string packPath = folder + "/terrainsdata";
  const std::string versionPath = folder + "/terrainsdata.version";
  const std::string bytes = pack.Serialize();
  if (!force) {
    std::optional<std::string> installed = ReadFile(versionPath);
    std::optional<std::string> old = ReadFile(packPath);
    // With either file missing there is nothing to compare and the install goes ahead. The same
    // bytes under the same version pass too, so an install can be repeated.
    if (installed && old && VersionIn(*installed) == pack.version && *old != bytes) {
      if (error)
        *error = "a different pack is installed at version " + std::to_string(pack.version) +
                 "; raise the version in content/track/catalogue.json (or pass --version, or --force)";
      return false;
    }
  }
  // If the pack cannot be written, the version file is left as it was.
  return WriteReplacing(packPath, bytes, error) && WriteReplacing(versionPath, std::to_string(pack.version) + "\n", error);
}

}  // namespace pack
