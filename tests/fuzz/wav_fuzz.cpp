// Fuzz target: any bytes read as a WAV file's header; what it finds lies within
// the bytes and holds whole frames.
#include <cstdlib>

#include "platform/gui/sound_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<WavSound> sound = ReadWavHeader(bytes);
  if (!sound) return 0;
  const std::size_t frame = static_cast<std::size_t>(sound->Channels) * (sound->BitsPerSample / 8);
  if (frame == 0 || sound->DataOffset > size || sound->DataSize > size - sound->DataOffset ||
      sound->DataSize % frame != 0)
    std::abort();
  return 0;
}
