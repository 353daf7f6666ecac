/*
 * Joins codes into one text and splits it back, keeping their order.
 */
#include "game/track/terrain_code_list.h"

std::string JoinTerrainCodes(const std::vector<std::string>& codes) {
  std::string out;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i) out += ';';
    out += codes[i];
  }
  return out;
}

std::vector<std::string> SplitTerrainCodes(std::string_view list) {
  std::vector<std::string> out;
  if (list.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t sep = list.find(';', start);
    // In "A00;B01" the separator is at 3, so the second part starts at 4 and runs to the end.
    out.emplace_back(list.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  return out;
}

