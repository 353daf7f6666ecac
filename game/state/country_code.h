#pragma once
// The player's country guessed from the device's language, as a short code. The codes are the ones
// the score server and the language table already use, including those that are not a language's
// usual country ("HK" for Czech, "JR" for Greek).
#include <string>

#include "engine/device/device.h"

/// The code of the language, or "Null" for a language the table does not list.
std::string ToCountryCode(mz::SystemLanguage language);
