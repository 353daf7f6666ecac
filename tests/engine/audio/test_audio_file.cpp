// Sound files: WAV in every encoding the game may meet, WAV written and read back, OGG Vorbis, and
// broken files that come back as errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_file.h"
#include "engine/audio/sound_effects.h"

namespace mz::test {
namespace {

/// A WAV file of the given format around `data`, for decoding tests.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extensible = false) {
  std::vector<uint8_t> out;
  // Writes the lowest byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00 in four
  // bytes.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  // The extensible form adds 24 bytes to the plain 16: a 2-byte extension size and the 22 bytes it
  // announces.
  const uint32_t fmtSize = extensible ? 40 : 16;
  tag("RIFF");
  // The RIFF size counts everything after itself: the WAVE tag, the fmt header and body, the empty
  // LIST chunk, the data header and the data. For two data bytes and a plain header that is 4 + 8
  // + 16 + 8 + 8 + 2 = 46. A chunk added below must be added here too.
  put(4 + 8 + fmtSize + 8 + 8 + static_cast<uint32_t>(data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(fmtSize, 4);
  put(extensible ? 0xFFFE : format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  if (extensible) {
    put(22, 2);       // extension size
    put(bits, 2);     // valid bits
    put(0, 4);        // channel mask
    put(format, 2);   // sub-format GUID starts with the format code
    for (int i = 0; i < 14; ++i) out.push_back(0);
  }
  tag("LIST");  // a chunk decoders must skip
  put(0, 4);
  tag("data");
  put(static_cast<uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> v) {
  std::vector<uint8_t> b(v.size() * 4);
  // Copies the floats in the host's byte order, so the rows using it expect a little-endian
  // machine.
  std::memcpy(b.data(), std::data(v), b.size());
  return b;
}

struct DecodeCase {
  const char* name;
  std::vector<uint8_t> file;
  int channels;
  std::vector<int16_t> samples;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class WavDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecode, ReadsTheSamplesAs16Bit) {
  const DecodeCase& c = GetParam();
  AudioClipLoad r = DecodeWav(c.file, "x");
  // Must be an ASSERT: a failed load has no clip, and the lines below dereference it. The rate is
  // fixed at 8000, so each row has to build its file with that rate.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.clip->channels(), c.channels);
  EXPECT_EQ(r.clip->sampleRate(), 8000);
  EXPECT_EQ(r.clip->samples(), c.samples);
}

// Expected values follow from scaling to 16 bits. An 8-bit sample is unsigned around 128, so 0
// gives -128 * 256 = -32768 and 255 gives 127 * 256 = 32512. The 24-bit sample 0x1234AA loses its
// low byte and leaves 0x1234. Floats are scaled by 32767, so 0.5 gives 16383.5, rounded to 16384,
// and -1 gives -32767; 2.0 is out of range and is held at 32767.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WavDecode,
    ::testing::Values(DecodeCase{"pcm8", Wav(1, 1, 8000, 8, {0, 128, 255}), 1, {-32768, 0, 32512}},
                      DecodeCase{"pcm16_stereo", Wav(1, 2, 8000, 16, {0x01, 0x00, 0xFF, 0xFF}), 2, {1, -1}},
                      DecodeCase{"pcm24_keeps_the_top_bits", Wav(1, 1, 8000, 24, {0xAA, 0x34, 0x12}), 1, {0x1234}},
                      DecodeCase{"float32", Wav(3, 1, 8000, 32, FloatBytes({0.5f, -1.0f, 2.0f})), 1,
                                 {16384, -32767, 32767}},
                      DecodeCase{"extensible_header", Wav(1, 1, 8000, 16, {0x10, 0x00}, true), 1, {16}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
  const char* name;
  std::vector<uint8_t> file;
  const char* errorPart;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class WavBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(WavBroken, IsAnErrorNotACrash) {
  AudioClipLoad r = DecodeWav(GetParam().file, "bad.wav");
  EXPECT_EQ(r.clip, nullptr);
  // Only a part of the message is compared, so its wording may change around that part. The full
  // text is printed when the part is not found.
  EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> v, size_t n) {
  // n has to be below the file's size; a larger value would append zeros and cut nothing.
  v.resize(n);
  return v;
}

// The cuts are counted from the file's layout. The RIFF header takes 12 bytes and the fmt header
// 8, so 30 bytes end 10 bytes into the 16-byte format body, while 36 end right after it, before
// any data chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, WavBroken,
    ::testing::Values(BrokenCase{"not_riff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV"},
                      BrokenCase{"six_channels", Wav(1, 6, 8000, 16, {0, 0}), "6 channels"},
                      BrokenCase{"compressed", Wav(2, 1, 8000, 4, {0, 0}), "not supported"},
                      BrokenCase{"cut_inside_the_format", Truncated(Wav(1, 1, 8000, 16, {0, 0}), 30), "format"},
                      BrokenCase{"no_samples", Truncated(Wav(1, 1, 8000, 16, {}), 36), "without samples"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavFile, WrittenClipReadsBackTheSame) {
  AudioClipHandle coin = SoundEffectClip(SoundEffect::kCoin);
  std::string path = (std::filesystem::temp_directory_path() / "mz_test_coin.wav").string();
  ASSERT_TRUE(WriteWavFile(path, *coin));
  AudioClipLoad r = LoadAudioClip(path);
  // The file is removed before the first ASSERT on the result, so a failed load leaves nothing
  // behind in the temporary directory.
  std::filesystem::remove(path);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.clip->name(), "mz_test_coin") << "named after the file";
  EXPECT_EQ(r.clip->sampleRate(), coin->sampleRate());
  EXPECT_EQ(r.clip->channels(), 1);
  EXPECT_EQ(r.clip->samples(), coin->samples());
}

TEST(OggFile, DecodesVorbis) {
  // chime.ogg: the coin effect, encoded once with sox and kept beside the tests.
  const char* root = std::getenv("MZ_SOURCE_DIR");
  // The environment variable wins over the path built into the test, so the data can be found when
  // the sources lie elsewhere at run time.
  std::string path = std::string(root ? root : MZ_TEST_SOURCE_DIR) + "/tests/engine/audio/data/chime.ogg";
  AudioClipLoad r = LoadAudioClip(path, "Chime");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.clip->name(), "Chime");
  EXPECT_EQ(r.clip->channels(), 1);
  EXPECT_EQ(r.clip->sampleRate(), 44100);
  // Vorbis is lossy, so length and loudness stand in for a comparison of samples. The RMS floor
  // catches a decode that has the right length but is nearly silent.
  EXPECT_NEAR(r.clip->length(), SoundEffectClip(SoundEffect::kCoin)->length(), 0.01);
  EXPECT_GT(r.clip->MeasureLevels().rms, 0.03f);

  // The junk starts with the Ogg signature, so the error has to come from what follows it.
  std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_NE(DecodeOgg(junk, "junk.ogg").error.find("broken"), std::string::npos);
}

TEST(AudioFile, MissingOrUnknownFilesAreErrorsNamingThem) {
  EXPECT_EQ(LoadAudioClip("/nonexistent/a.wav").error, "/nonexistent/a.wav: cannot be read");
  // The name ends in .wav but the content is text, so the expected error shows that content
  // decides the type. The unnamed stream in the braces is destroyed at the end of its statement,
  // which writes and closes the file before it is loaded.
  std::string path = (std::filesystem::temp_directory_path() / "mz_test_text.wav").string();
  { std::ofstream(path) << "hello"; }
  EXPECT_EQ(LoadAudioClip(path).error, path + ": neither a WAV nor an OGG file");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace mz::test
