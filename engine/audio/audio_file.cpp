/*
 * Turns WAV and OGG Vorbis bytes into 16-bit clips, and clips back into WAV bytes. LoadAudioClip
 * reads a whole file, picks a decoder by the first four bytes and puts the path into any error the
 * decoder returns. Both decoders check the input step by step and leave through Fail, which
 * returns a null clip with a message. Multi-byte WAV values are read and written a byte at a time,
 * least significant first, so the host's byte order does not matter for them.
 */
#include "engine/audio/audio_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace mz {
namespace {

// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 would
// reach the sign bit of an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

AudioClipLoad Fail(std::string error) { return AudioClipLoad{nullptr, std::move(error)}; }

// NaN is caught first because std::clamp would pass it through and lrint has no defined result for
// it.
int16_t FromFloat(float f) {
  if (!(f == f)) return 0;  // NaN
  return static_cast<int16_t>(std::lrint(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClipLoad DecodeWav(std::span<const uint8_t> b, std::string name) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return Fail(name + ": not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // Chunks are word aligned; anything but the format and the samples is skipped.
  for (size_t pos = 12; pos + 8 <= b.size();) {
    const uint8_t* c = b.data() + pos;
    size_t size = U32(c + 4);
    // Bytes really present after this chunk's header; the size the file claims may be larger.
    size_t avail = b.size() - pos - 8;
    if (std::memcmp(c, "fmt ", 4) == 0) {
      // The fields below reach up to byte 24 of the chunk, which a body of 16 bytes just covers.
      if (size < 16 || size > avail) return Fail(name + ": broken format chunk");
      format = U16(c + 8);
      channels = U16(c + 10);
      rate = static_cast<int>(U32(c + 12));
      bits = U16(c + 22);
      if (format == 0xFFFE && size >= 40) format = U16(c + 32);  // the sub-format of an extensible header
    } else if (std::memcmp(c, "data", 4) == 0) {
      data = c + 8;
      dataSize = std::min(size, avail);  // a truncated file keeps what it has
      break;
    }
    if (size > avail) break;
    // A body of odd size is followed by one pad byte: size 5 moves on by 8 + 5 + 1 = 14. The check
    // above keeps pos from passing the end of the data.
    pos += 8 + size + (size & 1);
  }
  if (!format) return Fail(name + ": WAV without a format chunk");
  if (!data) return Fail(name + ": WAV without samples");
  if (channels != 1 && channels != 2) return Fail(name + ": " + std::to_string(channels) + " channels (only mono and stereo)");
  // A rate too large for int has turned negative in the cast above and is refused here too.
  if (rate <= 0 || rate > 384000) return Fail(name + ": sample rate " + std::to_string(rate));
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return Fail(name + ": WAV encoding " + std::to_string(format) + "/" + std::to_string(bits) + " bit is not supported");

  // Bytes per sample. For 24 and 32 bits, p + width - 2 is where the two most significant bytes
  // begin, at offset 1 or 2.
  const size_t width = static_cast<size_t>(bits / 8);
  // Rounds down, so a sample cut off at the end is dropped: 7 bytes of 16-bit data give 3 samples.
  const size_t count = dataSize / width;
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + i * width;
    if (flt) {
      float f;
      std::memcpy(&f, p, 4);
      out[i] = FromFloat(f);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      out[i] = static_cast<int16_t>((p[0] - 128) << 8);
    } else if (bits == 16) {
      out[i] = static_cast<int16_t>(U16(p));
    } else {
      // 24 and 32 bit: keep the top 16 bits.
      out[i] = static_cast<int16_t>(U16(p + width - 2));
    }
  }
  return AudioClipLoad{std::make_shared<AudioClip>(std::move(name), std::move(out), channels, rate), {}};
}

AudioClipLoad DecodeOgg(std::span<const uint8_t> b, std::string name) {
  if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return Fail(name + ": not an OGG file");
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  // Returns samples per channel, or a negative number on failure. The decoder allocates pcm with
  // malloc, so it is copied below and then released with std::free.
  int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &pcm);
  if (frames < 0 || !pcm) return Fail(name + ": broken OGG Vorbis data");
  std::vector<int16_t> samples;
  if (channels == 1 || channels == 2) {
    samples.assign(pcm, pcm + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  } else if (channels > 2) {
    // Surround: keep the front pair, which is how these files are heard on two speakers.
    samples.resize(static_cast<size_t>(frames) * 2);
    for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
      // Samples are interleaved, so with 6 channels frame 2 starts at pcm[12] and its front pair
      // is pcm[12] and pcm[13].
      samples[2 * f] = pcm[f * static_cast<size_t>(channels)];
      samples[2 * f + 1] = pcm[f * static_cast<size_t>(channels) + 1];
    }
    channels = 2;
  }
  std::free(pcm);
  if (channels < 1) return Fail(name + ": OGG without channels");
  return AudioClipLoad{std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate), {}};
}

AudioClipLoad LoadAudioClip(const std::string& path, std::string name) {
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path + ": cannot be read");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  AudioClipLoad r;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    r = DecodeOgg(bytes, name);
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    r = DecodeWav(bytes, name);
  else
    return Fail(path + ": neither a WAV nor an OGG file");
  // Decoder errors start with the clip's name and a colon. That part is swapped for the path, so
  // "coin: broken OGG Vorbis data" becomes "sfx/coin.ogg: broken OGG Vorbis data".
  if (!r.error.empty()) r.error = path + ": " + r.error.substr(r.error.find(": ") + 2);
  return r;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const auto& s = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  const uint16_t ch = static_cast<uint16_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
  // samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, ch);
  Put32(out, rate);
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, rate * ch * 2);
  Put16(out, static_cast<uint16_t>(ch * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t v : s) Put16(out, static_cast<uint16_t>(v));
  return out;
}

bool WriteWavFile(const std::string& path, const AudioClip& clip) {
  std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the check brings out errors still waiting in the buffer. A failed open shows
  // up here as well, since the stream stays in a failed state.
  return static_cast<bool>(out.flush());
}

}  // namespace mz
