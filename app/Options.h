#pragma once
// What the command line asks of one run of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// A stored setting the command line writes before the first scene: an integer when the value is a
// whole 32-bit number, a text otherwise.
struct SettingOverride {
  std::string key;
  std::variant<int, std::string> value;
};

// How the autoplay player plays.
enum class AutoplayPolicyKind { Oracle, Inspect, Random, Wrong };

struct Options {
  bool headless = false;
  uint32_t seed = 0;               // 0: drawn from the clock
  std::optional<double> seconds;   // stop after this much game time
  std::optional<uint64_t> frames;  // or after this many frames
  bool forever = false;            // a headless run goes on until stopped instead of kHeadlessSeconds
  std::optional<uint64_t> waves;   // or once this many scanning waves are settled
  double frameTime = 1.0 / 60.0;   // the headless loop's fixed frame time
  std::filesystem::path dataDirectory;
  std::string scene;                 // empty: the first scene
  std::optional<std::string> mode;   // "scanning" or "shooting": the menu's choice; starts in the gameplay scene
  std::string logLevel = "warning";  // the terminal's threshold; the log file keeps info and up (or this, when lower)
  std::vector<std::string> probes;   // connectivity probe URLs replacing the defaults
  std::string ads = "fill";          // how the local ad provider behaves (engine::ads::AdServiceMode names)
  std::vector<SettingOverride> settings;       // --set KEY=VALUE, in the order given
  std::filesystem::path report;                // write the run's JSON account here when it ends
  std::filesystem::path tuning;                // tuning file laid over every scene, after the data folder's
  std::optional<AutoplayPolicyKind> autoplay;  // the built-in player, when asked for
  std::filesystem::path record;                // write the run's input and state hashes here
  std::filesystem::path replay;                // play this recording back instead of a player
  bool verify = false;                         // with replay: stop at the first second that differs

  // The window (ignored when headless).
  int width = 1280;  // logical size in screen points
  int height = 720;
  bool fullscreen = false;
  int fpsCap = 0;                    // frames per second at most; 0: vertical sync alone paces the loop
  std::filesystem::path screenshot;  // save the frame at `screenshotAt` seconds of game time and quit
  double screenshotAt = 0.0;
  bool benchRender = false;            // draw the render benchmark scenes for --seconds each and print the frame times
  std::optional<std::string> quality;  // "low", "medium" or "high": the render quality, instead of the stored one

  int crashSignal = 0;  // test-only: raise this fatal signal once the first scene has loaded
};

// A headless run given neither --seconds, --frames nor --forever stops after ten minutes of game time.
inline constexpr double kHeadlessSeconds = 600.0;

struct ParseResult {
  std::optional<Options> options;  // empty when the run should end with `exitCode`
  int exitCode = 0;
};

// Parses the arguments; --help and --version print and end the run with 0, bad arguments print a
// clear message and end it with 2.
ParseResult ParseOptions(int argc, const char* const* argv);

// "KEY=VALUE" as a stored setting; empty when there is no "=" or the key is empty.
std::optional<SettingOverride> ParseSettingOverride(const std::string& text);
// "oracle", "inspect", "random" or "wrong"; empty for any other name.
std::optional<AutoplayPolicyKind> ParseAutoplayPolicy(const std::string& name);
// The name of a policy, as ParseAutoplayPolicy takes it.
const char* AutoplayPolicyName(AutoplayPolicyKind kind);

// How long a run lasts in game time: --seconds, else ten minutes for a headless run that is not told
// --frames, --waves or --forever; empty: until the game quits.
std::optional<double> GameSecondsLimit(const Options& options, bool headless);

// $XDG_DATA_HOME/edgewatch, or ~/.local/share/edgewatch.
std::filesystem::path DefaultDataDirectory();

}  // namespace app
