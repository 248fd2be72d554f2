/*
 * Plays WAV alarm files by reading the whole file into memory, parsing its RIFF chunks into a
 * WavSound and then streaming the samples to ALSA's default device. The format is parsed before
 * any device is opened, so a file that cannot be played never touches the sound card. Playback
 * writes about 50 ms at a time and checks `cancel` between writes. It then either drains the
 * queued audio or drops it.
 */
#include "sound_player.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/little_endian.h"

namespace {

constexpr std::size_t kLargestWavFile = 64u << 20;  // alarm sounds are small; refuse anything huge
constexpr unsigned kLatencyUs = 200000;

// Only 8-bit integer samples are unsigned and only 32-bit float is accepted, so the signed case
// needs only the bit depth. ReadWavHeader allows only 16, 24 and 32 bits there, and the default
// branch covers 32.
snd_pcm_format_t AlsaFormatOf(const WavSound& s) {
  switch (s.SampleEncoding) {
    case WavSound::Encoding::UnsignedInt:
      return SND_PCM_FORMAT_U8;
    case WavSound::Encoding::Float:
      return SND_PCM_FORMAT_FLOAT_LE;
    case WavSound::Encoding::SignedInt:
      break;
  }
  switch (s.BitsPerSample) {
    case 16:
      return SND_PCM_FORMAT_S16_LE;
    case 24:
      // 24-bit samples are packed into three bytes, not padded to four.
      return SND_PCM_FORMAT_S24_3LE;
    default:
      return SND_PCM_FORMAT_S32_LE;
  }
}

// ALSA writes its complaints (no card, no configuration) to stderr; a missing
// device is normal here and is not worth a line.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::optional<WavSound> ReadWavHeader(std::string_view b) {
  // The RIFF header is "RIFF", a 4-byte size and "WAVE"; chunks start after these 12 bytes.
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<WavSound> format;
  std::size_t at = 12;
  // Each chunk has an 8-byte header, a 4-byte id and a little-endian size, followed by its body.
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::size_t size = ReadUint32Le(b.data() + at + 4);
    const std::size_t body = at + 8;
    // In the fmt body, the format tag is at offset 0, channels at 2, sample rate at 4 and bits per
    // sample at 14.
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      WavSound s;
      int tag = ReadUint16Le(b.data() + body);
      s.Channels = ReadUint16Le(b.data() + body + 2);
      s.SampleRate = static_cast<int>(ReadUint32Le(b.data() + body + 4));
      s.BitsPerSample = ReadUint16Le(b.data() + body + 14);
      if (tag == 0xFFFE && size >= 40 && body + 26 <= b.size()) tag = ReadUint16Le(b.data() + body + 24);  // extensible: sub-format
      if (tag == 1 && s.BitsPerSample == 8) {
        s.SampleEncoding = WavSound::Encoding::UnsignedInt;
      } else if (tag == 1 && (s.BitsPerSample == 16 || s.BitsPerSample == 24 || s.BitsPerSample == 32)) {
        s.SampleEncoding = WavSound::Encoding::SignedInt;
      } else if (tag == 3 && s.BitsPerSample == 32) {
        s.SampleEncoding = WavSound::Encoding::Float;
      } else {
        return std::nullopt;
      }
      if (s.Channels < 1 || s.Channels > 8 || s.SampleRate < 1000 || s.SampleRate > 384000) return std::nullopt;
      format = s;
    } else if (id == "data" && format) {
      const std::size_t frame = static_cast<std::size_t>(format->Channels) * (format->BitsPerSample / 8);
      format->DataOffset = body;
      // The size is cut to the bytes actually present and then to whole frames; for stereo 16-bit
      // (4-byte frames) with 1003 bytes present, DataSize is 1000.
      format->DataSize = std::min(size, b.size() - body) / frame * frame;
      return format;
    }
    // For example, a 7-byte chunk body is followed by one pad byte, so the next chunk starts 8
    // bytes after the body.
    at = body + size + (size % 2);  // chunks are padded to an even size
  }
  return std::nullopt;
}

bool PlayWavFile(const std::string& fileName, const std::atomic<bool>& cancel) {
  std::ifstream in(ExistingCaseOf(fileName), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  // tellg gives -1 on failure, which is clamped to 0; an empty buffer then fails the 12-byte check
  // in ReadWavHeader.
  const auto fileSize = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
  if (fileSize > kLargestWavFile) return false;
  in.seekg(0);
  std::string bytes(fileSize, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(fileSize));
  const std::optional<WavSound> sound = ReadWavHeader(bytes);
  if (!sound || sound->DataSize == 0) return false;

  // The handler is process-wide and stays installed after this call.
  snd_lib_error_set_handler(SilentAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking so that a busy or missing device fails at once.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  // The device is switched back to blocking mode, so snd_pcm_writei below waits for room instead
  // of returning at once. The arguments also allow ALSA to resample, and ask for 200 ms of
  // latency.
  bool played = snd_pcm_nonblock(pcm, 0) == 0 &&
                snd_pcm_set_params(pcm, AlsaFormatOf(*sound), SND_PCM_ACCESS_RW_INTERLEAVED,
                                   static_cast<unsigned>(sound->Channels), static_cast<unsigned>(sound->SampleRate),
                                   1, kLatencyUs) == 0;
  const std::size_t frameSize = static_cast<std::size_t>(sound->Channels) * (sound->BitsPerSample / 8);
  // At 44100 Hz this is 2205 frames per write.
  const snd_pcm_uframes_t framesPerWrite = static_cast<snd_pcm_uframes_t>(sound->SampleRate / 20);  // 50 ms
  const char* next = bytes.data() + sound->DataOffset;
  snd_pcm_uframes_t framesLeft = sound->DataSize / frameSize;
  while (played && framesLeft > 0 && !cancel) {
    // A write may accept fewer frames than offered, so the pointer and the count advance only by
    // the number actually written.
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, std::min(framesLeft, framesPerWrite));
    if (written < 0) {
      // Recovers from an underrun or a suspend; if recovery fails, played becomes false and the
      // loop ends.
      played = snd_pcm_recover(pcm, static_cast<int>(written), 1) == 0;
      continue;
    }
    next += static_cast<std::size_t>(written) * frameSize;
    framesLeft -= static_cast<snd_pcm_uframes_t>(written);
  }
  // Drop discards whatever is still queued, so a cancel or a failure stops the sound at once.
  if (played && !cancel)
    snd_pcm_drain(pcm);  // returns when the last sample has been played
  else
    snd_pcm_drop(pcm);
  snd_pcm_close(pcm);
  // A cancelled sound still returns true when no write or recovery failed.
  return played;
}
