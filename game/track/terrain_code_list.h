#pragma once
// The text form of a terrain code list: the codes of consecutive chunks joined by ";" with no
// trailing separator. The empty text means there is no list (so a list never holds zero codes).
#include <string>
#include <string_view>
#include <vector>

/// "A00;B01;A00" for three codes; "" for none.
std::string JoinTerrainCodes(const std::vector<std::string>& codes);
/// The codes of a list; none for "". Empty parts ("A00;;B01") are kept as empty codes, which match
/// no chunk, so a damaged saved list only loses the turns it damaged.
std::vector<std::string> SplitTerrainCodes(std::string_view list);

