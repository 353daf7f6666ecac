#pragma once
// Whole-file writes that a crash, a kill or a full disk cannot leave half done: the bytes go to a
// temporary file beside the target, which is flushed and renamed over it (the way the preference
// store saves). Readers see the old file or the new one, never a torn one.
#include <string>

namespace mz {

/// Writes `data` as the whole of `path` (creating its folder); false with the refused step and the
/// system's reason in `error` when the disk says no, and the old file is left as it was.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

/// The whole file; false when it cannot be opened or read (`missing` tells a file that is not there).
bool ReadWholeFile(const std::string& path, std::string* data, bool* missing = nullptr);

}  // namespace mz
