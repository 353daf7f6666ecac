#pragma once
// Building and installing the terrain pack "terrainsdata" from the track content the game includes
// (content/track), so the two always hold the same catalogue. The pack form is described in
// game/track/terrain_pack.h.
#include <optional>
#include <string>

#include "game/track/terrain_pack.h"

namespace pack {

/// Reads content/track (catalogue.json and every template it names) into a pack at the catalogue's
/// version, or at `version` when it is 0 or more. A template the game would refuse from a pack
/// fails the build: the error names the file and what is wrong.
std::optional<TerrainPack> BuildTerrainPack(const std::string& trackFolder, int version, std::string* error);

/// Puts the pack and its version into a score server's content folder, as the server reads them:
/// `folder`/terrainsdata, then `folder`/terrainsdata.version (one decimal integer). Each file is
/// written beside its place and renamed over it, pack first, so a running server never hands out a
/// torn pack or a version whose pack is not there yet. A different pack under the version already
/// installed is refused unless `force`: players who cached the old one would never fetch it.
bool InstallTerrainPack(const TerrainPack& pack, const std::string& folder, bool force, std::string* error);

}  // namespace pack
