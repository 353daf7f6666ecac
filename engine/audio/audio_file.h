#pragma once
// Sound files: WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or stereo) and OGG Vorbis in,
// 16-bit PCM WAV out. Results come back as values; a bad file is an error naming it, never a crash.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace mz {

struct AudioClipLoad {
  AudioClipHandle clip;
  std::string error;  // empty on success
};

/// Reads a WAV or OGG file, told apart by its first bytes; the clip is named `name`, or after the
/// file (without folder and extension) when `name` is empty.
AudioClipLoad LoadAudioClip(const std::string& path, std::string name = {});
AudioClipLoad DecodeWav(std::span<const uint8_t> bytes, std::string name);
AudioClipLoad DecodeOgg(std::span<const uint8_t> bytes, std::string name);

/// The clip as a 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Writes EncodeWav to `path`; false when the file cannot be written.
bool WriteWavFile(const std::string& path, const AudioClip& clip);

}  // namespace mz
