// mizzletrek-pack: builds the terrain pack "terrainsdata" from the track content the game includes
// and installs it, with its version, into the score server's content folder.
//
//   mizzletrek-pack build   [--content DIR] --out FILE [--version N]
//   mizzletrek-pack install [--content DIR] --server-content DIR [--version N] [--force]
//   mizzletrek-pack show    FILE
//
// The version defaults to the one in content/track/catalogue.json; raise it there whenever the
// track content changes, so players who cached the old pack fetch the new one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/pack/pack_builder.h"

#ifndef MZ_PACK_DEFAULT_CONTENT
#define MZ_PACK_DEFAULT_CONTENT "content"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Builds and installs the terrain pack of Mizzletrek"};
  app.require_subcommand(1);
  std::string content = std::string(MZ_PACK_DEFAULT_CONTENT) + "/track";
  int version = -1;

  std::string out;
  auto* build = app.add_subcommand("build", "write the pack to a file");
  build->add_option("--content", content, "track content folder (catalogue.json and the chunk prefabs)");
  build->add_option("--out", out, "file to write")->required();
  build->add_option("--version", version, "pack version (default: the catalogue's)")->check(CLI::NonNegativeNumber);

  std::string serverContent;
  bool force = false;
  auto* install = app.add_subcommand("install", "put the pack and its version into a score server's content folder");
  install->add_option("--content", content, "track content folder (catalogue.json and the chunk prefabs)");
  install->add_option("--server-content", serverContent, "the server's --content folder")->required();
  install->add_option("--version", version, "pack version (default: the catalogue's)")->check(CLI::NonNegativeNumber);
  install->add_flag("--force", force, "replace a different pack installed under the same version");

  std::string file;
  auto* show = app.add_subcommand("show", "check a pack file and list what it holds");
  show->add_option("file", file, "pack file")->required();

  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (*show) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
      std::cerr << "mizzletrek-pack: cannot read " << file << "\n";
      return 1;
    }
    std::optional<TerrainPack> pack = TerrainPack::Parse(bytes.str(), &error);
    if (!pack) {
      std::cerr << "mizzletrek-pack: " << file << ": " << error << "\n";
      return 1;
    }
    std::cout << "version " << pack->version << ", " << pack->entries().size() << " entries";
    if (pack->droppedEntries()) std::cout << " (" << pack->droppedEntries() << " unreadable entries dropped)";
    std::cout << "\n";
    for (const TerrainPackEntry& e : pack->entries()) {
      std::string why;
      std::cout << "  " << e.name << " (" << e.kind << ")";
      if (!CheckTerrainPrefab(e.prefab, &why)) std::cout << ": refused, holds " << why;
      std::cout << "\n";
    }
    return 0;
  }

  std::optional<TerrainPack> pack = pack::BuildTerrainPack(content, version, &error);
  if (!pack) {
    std::cerr << "mizzletrek-pack: " << error << "\n";
    return 1;
  }
  if (*build) {
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << pack->Serialize();
    if (!o.flush()) {
      std::cerr << "mizzletrek-pack: cannot write " << out << "\n";
      return 1;
    }
    std::cout << "wrote " << out << ": version " << pack->version << ", " << pack->entries().size() << " chunk templates\n";
    return 0;
  }
  if (!pack::InstallTerrainPack(*pack, serverContent, force, &error)) {
    std::cerr << "mizzletrek-pack: " << error << "\n";
    return 1;
  }
  std::cout << "installed version " << pack->version << " (" << pack->entries().size() << " chunk templates) in "
            << serverContent << "\n";
  return 0;
}
