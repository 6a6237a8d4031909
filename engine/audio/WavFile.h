#pragma once
// Mono WAV files, 16-bit PCM: the music rendered at build time is written as these and read back
// when the game starts. Standard library only, so the build-time renderer can use it too.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::wav {

struct Sound {
  std::vector<float> samples;  // mono, in [-1, 1]
  int sampleRate = 0;
};

// Writes `samples` (clipped to [-1, 1]) as a 16-bit mono file; false, with `error` set, when the
// file cannot be written.
bool Write(const std::filesystem::path& path, std::span<const float> samples, int sampleRate, std::string& error);

// Reads a 16-bit PCM file (several channels are mixed down to one); nullopt with `error` saying why
// for a missing, truncated or unsupported file.
std::optional<Sound> Read(const std::filesystem::path& path, std::string& error);

}  // namespace engine::wav
