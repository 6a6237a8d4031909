#pragma once
// What the command line asks of one run of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  uint32_t seed = 0;               // 0: drawn from the clock
  std::optional<double> seconds;   // stop after this much game time
  std::optional<uint64_t> frames;  // or after this many frames
  double frameTime = 1.0 / 60.0;   // the headless loop's fixed frame time
  std::filesystem::path dataDirectory;
  std::string scene;                // empty: the first scene
  std::optional<std::string> mode;  // "scanning" or "shooting"
  std::string logLevel = "info";
};

struct ParseResult {
  std::optional<Options> options;  // empty when the run should end with `exitCode`
  int exitCode = 0;
};

// Parses the arguments; --help and --version print and end the run with 0, bad arguments print a
// clear message and end it with 2.
ParseResult ParseOptions(int argc, const char* const* argv);

// $XDG_DATA_HOME/edgewatch, or ~/.local/share/edgewatch.
std::filesystem::path DefaultDataDirectory();

}  // namespace app
