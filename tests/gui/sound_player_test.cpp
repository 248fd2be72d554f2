#include "platform/gui/sound_player.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}
std::string Le16(std::uint16_t v) { return Le32(v).substr(0, 2); }

// A RIFF/WAVE file with the given format tag and sample layout, an optional chunk
// before the samples, and `dataBytes` bytes of silence (announced as `declared`).
std::string Wav(std::uint16_t tag, int channels, int rate, int bits, std::size_t dataBytes, std::size_t declared,
                const std::string& extraChunk = "") {
  std::string fmt = Le16(tag) + Le16(static_cast<std::uint16_t>(channels)) + Le32(static_cast<std::uint32_t>(rate)) +
                    Le32(static_cast<std::uint32_t>(rate * channels * bits / 8)) +
                    Le16(static_cast<std::uint16_t>(channels * bits / 8)) + Le16(static_cast<std::uint16_t>(bits));
  if (tag == 0xFFFE) fmt += Le16(22) + Le16(static_cast<std::uint16_t>(bits)) + Le32(0) + Le16(1) + std::string(14, '\0');
  const std::string body = "WAVEfmt " + Le32(static_cast<std::uint32_t>(fmt.size())) + fmt + extraChunk + "data" +
                           Le32(static_cast<std::uint32_t>(declared)) + std::string(dataBytes, '\0');
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(ReadWavHeader, ReadsTheSampleLayouts) {
  const struct {
    std::string bytes;
    WavSound::Encoding encoding;
    int channels, rate, bits;
    std::size_t dataSize;
  } cases[] = {
      {Wav(1, 1, 8000, 8, 100, 100), WavSound::Encoding::UnsignedInt, 1, 8000, 8, 100},
      {Wav(1, 2, 44100, 16, 400, 400), WavSound::Encoding::SignedInt, 2, 44100, 16, 400},
      {Wav(3, 1, 48000, 32, 64, 64), WavSound::Encoding::Float, 1, 48000, 32, 64},
      {Wav(0xFFFE, 2, 48000, 24, 60, 60), WavSound::Encoding::SignedInt, 2, 48000, 24, 60},
      // a padded odd-sized chunk before the samples
      {Wav(1, 1, 8000, 16, 10, 10, "LIST" + Le32(3) + "abc" + std::string(1, '\0')), WavSound::Encoding::SignedInt, 1,
       8000, 16, 10},
      // samples announced beyond the end of the file: whole frames of what is there
      {Wav(1, 2, 8000, 16, 10, 1000), WavSound::Encoding::SignedInt, 2, 8000, 16, 8},
  };
  for (const auto& c : cases) {
    const auto sound = ReadWavHeader(c.bytes);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->SampleEncoding, c.encoding);
    EXPECT_EQ(sound->Channels, c.channels);
    EXPECT_EQ(sound->SampleRate, c.rate);
    EXPECT_EQ(sound->BitsPerSample, c.bits);
    EXPECT_EQ(sound->DataSize, c.dataSize);
    EXPECT_EQ(c.bytes.substr(sound->DataOffset - 8, 4), "data");
  }
}

TEST(ReadWavHeader, RefusesWhatItCannotPlay) {
  for (const std::string& bytes : {std::string(), std::string("RIFF\0\0\0\0WAVE", 12), Wav(2, 1, 8000, 4, 10, 10),
                                   Wav(1, 1, 8000, 12, 10, 10), Wav(1, 0, 8000, 16, 10, 10),
                                   Wav(1, 1, 8000, 16, 10, 10).substr(0, 30), std::string("not a wave file")})
    EXPECT_FALSE(ReadWavHeader(bytes).has_value()) << bytes.size();
}

TEST(PlayWavFile, ReturnsWhenThereIsNothingToPlay) {
  TempDir dir;
  const std::atomic<bool> keepPlaying{false};
  EXPECT_FALSE(PlayWavFile(dir.File("missing.wav"), keepPlaying));
  EXPECT_FALSE(PlayWavFile(dir.Write("text.wav", "hello"), keepPlaying));
  EXPECT_FALSE(PlayWavFile(dir.Write("silent.wav", Wav(1, 1, 8000, 8, 0, 0)), keepPlaying));
}

// The sound goes to ALSA's default device: with one that takes the samples (ALSA's
// "null" device, which plays them nowhere) the sound is played to its end; when
// the default device cannot be opened, nothing is played and the call returns.
TEST(PlayWavFile, PlaysThroughTheDefaultDeviceOrReportsThatThereIsNone) {
  TempDir dir;
  const std::string sound = dir.Write("short.wav", Wav(1, 1, 8000, 16, 1600, 1600));
  const std::atomic<bool> keepPlaying{false};
  {
    ScopedEnv alsa("ALSA_CONFIG_PATH", dir.Write("null.conf", "pcm.!default { type null }\n"));
    EXPECT_TRUE(PlayWavFile(sound, keepPlaying));
  }
  {
    ScopedEnv alsa("ALSA_CONFIG_PATH", dir.Write("none.conf", "pcm.!default { type hw card 31 }\n"));
    EXPECT_FALSE(PlayWavFile(sound, keepPlaying));
  }
}

}  // namespace
