/*
 * Converts between mono float samples and 16-bit PCM WAV files. Write builds the header and
 * samples in one string and writes it in one go; Read loads the whole file, walks its chunks and
 * averages the channels into one. The Put and Get helpers handle little-endian numbers byte by
 * byte, so the host's byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::wav {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

// Lowest byte first: 22050, or 0x5622, goes out as 22 56 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}
// The caller must make sure the bytes exist. The unsigned char cast keeps bytes of 0x80 and up
// from being sign-extended into the higher bits.
uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
  return value;
}
uint16_t GetU16(const std::string& in, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

bool Write(const std::filesystem::path& path, std::span<const float> samples, int sampleRate, std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own 8 bytes, so the 44-byte header counts as 36.
  PutU32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  PutU32(bytes, 16);
  PutU16(bytes, kPcm);
  PutU16(bytes, 1);  // mono
  PutU32(bytes, static_cast<uint32_t>(sampleRate));
  PutU32(bytes, static_cast<uint32_t>(sampleRate) * 2);
  PutU16(bytes, 2);  // bytes per frame
  PutU16(bytes, kBitsPerSample);
  bytes += "data";
  PutU32(bytes, dataBytes);
  for (float sample : samples) {
    // Clamping comes first because a larger value would wrap in 16 bits. -1 and 1 become -32767
    // and 32767.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutU16(bytes, static_cast<uint16_t>(static_cast<int16_t>(value)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Stream errors stick, so a failed open is caught here as well.
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::optional<Sound> Read(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path.string();
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = path.string() + " is not a WAV file";
    return std::nullopt;
  }
  // 0 means no format chunk has been read yet; a data chunk met before it is skipped.
  uint16_t channels = 0;
  Sound sound;
  // Chunks follow each other: the format first, then the samples; others are skipped.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = GetU32(bytes, at + 4);
    const size_t body = at + 8;
    // `body` is never past the end here, so this subtraction cannot wrap, whereas body + size
    // could where size_t is 32 bits. A chunk that claims more than is left ends the search.
    if (size > bytes.size() - body) break;
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
      channels = GetU16(bytes, body + 2);
      sound.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
      if (GetU16(bytes, body) != kPcm || GetU16(bytes, body + 14) != kBitsPerSample || channels == 0) {
        error = path.string() + " is not 16-bit PCM";
        return std::nullopt;
      }
    } else if (bytes.compare(at, 4, "data") == 0 && channels > 0) {
      // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames.
      const size_t frames = size / (2u * channels);
      sound.samples.resize(frames);
      for (size_t frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (size_t channel = 0; channel < channels; ++channel) {
          sum += static_cast<float>(static_cast<int16_t>(GetU16(bytes, body + 2 * (frame * channels + channel))));
        }
        // Divides by the same 32767 that Write multiplies by, and by the channel count: stereo
        // 32767 and 0 give 0.5.
        sound.samples[frame] = sum / (32767.0f * static_cast<float>(channels));
      }
      if (sound.sampleRate <= 0) break;
      return sound;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a body of 5 bytes
    // advances 6.
    at = body + size + (size & 1u);
  }
  error = path.string() + " has no readable samples";
  return std::nullopt;
}

}  // namespace engine::wav
