#pragma once
// Plays WAV files through ALSA's default device.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The sample layout of a WAV file and where its samples lie in the file's bytes.
struct WavSound {
  enum class Encoding { UnsignedInt, SignedInt, Float };
  Encoding SampleEncoding = Encoding::SignedInt;
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  std::size_t DataOffset = 0;
  std::size_t DataSize = 0;  // whole frames only, cut to the bytes present
};

// Reads the "fmt " and "data" chunks of a RIFF/WAVE file: PCM of 8, 16, 24 or 32
// bits and 32-bit float, plain or in the extensible form. nullopt for anything else.
std::optional<WavSound> ReadWavHeader(std::string_view bytes);

// Plays the file to its end and then returns. Returns false at once when the file
// is not a playable WAV file or no audio device can be opened. Setting `cancel`
// stops the sound early.
bool PlayWavFile(const std::string& fileName, const std::atomic<bool>& cancel);
