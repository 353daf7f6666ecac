#pragma once
// `--set-pref KEY=VALUE`: a saved value written into the store before the game loads it, exactly as
// the game saves that key (a protected value with its check copy for this device, or a plain
// integer), so the game reads it back as its own.
#include <string>

namespace mz::app {

/// Writes `pair` ("KEY=VALUE") into the open store. False, with the reason in `error`, for a pair
/// without "=", a key the game does not save, or a value of the wrong kind.
bool SetPrefAsSaved(const std::string& pair, std::string* error);

}  // namespace mz::app
