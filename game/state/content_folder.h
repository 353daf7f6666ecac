#pragma once
// Where the game's content (content/ of the source tree: the track's chunks and catalogue, the
// runner's templates, the services' pages) is found at run time. In order:
//
//   1. the folder given to SetOverride (the executable's --content-dir flag);
//   2. $MZ_CONTENT_DIR;
//   3. `content` beside the executable (a copied executable with its content);
//   4. `share/mizzletrek/content` under the executable's folder or one of its parents: an install
//      (bin/ beside share/), and a build tree, which copies content/ there at build time, or a copy
//      of that tree.
//
// A folder given by the flag or the environment is used as it is, or refused when it holds no
// content: it never falls through to the places after it.
#include <string>

namespace ContentFolder {

/// The folder the --content-dir flag names; empty for none.
void SetOverride(const std::string& folder);

/// Whether `folder` holds the game's content.
bool Holds(const std::string& folder);

/// The content folder, or empty when there is none; then `why` (when given) says where it looked.
std::string Find(std::string* why = nullptr);

/// The content folder, or, when there is none, a path under which nothing loads (so a caller that
/// did not check fails on its first file with that file's name).
std::string Path();

}  // namespace ContentFolder
