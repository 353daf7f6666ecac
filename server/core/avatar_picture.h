#pragma once
// Default avatar pictures drawn by the server: one blocky runner portrait per hero code, so that a
// fresh server needs no picture files. Each code gets its own colours; the same code always gives
// the same bytes.
#include <string>
#include <string_view>

namespace mz::server {

enum class PictureFormat { kPng, kJpeg };

inline constexpr int kAvatarSize = 128;

/// The encoded picture of a code ("001"...), 128 x 128 pixels.
std::string DrawAvatar(std::string_view code, PictureFormat format);

}  // namespace mz::server
