#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/ads/AdTypes.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace app {

std::optional<SettingOverride> ParseSettingOverride(const std::string& text) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return std::nullopt;
  SettingOverride setting{text.substr(0, equals), text.substr(equals + 1)};
  const std::string& value = std::get<std::string>(setting.value);
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  if (!value.empty() && error == std::errc{} && stop == end) setting.value = number;
  return setting;
}

std::optional<AutoplayPolicyKind> ParseAutoplayPolicy(const std::string& name) {
  if (name == "oracle") return AutoplayPolicyKind::Oracle;
  if (name == "inspect") return AutoplayPolicyKind::Inspect;
  if (name == "random") return AutoplayPolicyKind::Random;
  if (name == "wrong") return AutoplayPolicyKind::Wrong;
  return std::nullopt;
}

std::filesystem::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "edgewatch";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "edgewatch";
  }
  return std::filesystem::current_path() / ".edgewatch";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  Options options;
  CLI::App cli{"Edgewatch: staff the checkpoint at the edge of the infected area."};
  cli.set_version_flag("--version", std::string("edgewatch ") + EDGEWATCH_VERSION);

  cli.add_flag("--headless", options.headless, "Run with no window, GL or audio device, at a fixed frame time");
  cli.add_option("--seed", options.seed, "Seed of the shared random generator (0: from the clock)");
  auto* seconds =
      cli.add_option("--seconds", options.seconds, "Stop after this much game time")->check(CLI::PositiveNumber);
  auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  seconds->excludes(frames);
  cli.add_option("--frame-time", options.frameTime, "Fixed frame time of the headless loop, in seconds")
      ->check(CLI::Range(0.001, 0.25));
  cli.add_option("--data-dir", options.dataDirectory, "Folder of the stored settings");
  cli.add_option("--scene", options.scene, "Start in this scene instead of the splash");
  cli.add_option("--mode", options.mode, "Game mode the gameplay scene starts in")
      ->check(CLI::IsMember({"scanning", "shooting"}));
  cli.add_option("--probe", options.probes, "Connectivity probe URL, asked with HEAD (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli.add_option("--ads", options.ads,
                 "How advertisements behave: fill, off, nofill, load-fails, display-fails, slow, reward-late")
      ->check([](const std::string& name) {
        return engine::ads::ParseAdServiceMode(name) ? std::string{} : "unknown ads mode '" + name + "'";
      });
  std::vector<std::string> settings;
  cli.add_option("--set", settings, "Store a setting before the first scene: KEY=VALUE (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check([](const std::string& text) {
        return ParseSettingOverride(text) ? std::string{} : "'" + text + "' is not KEY=VALUE with a key before the '='";
      });
  cli.add_option("--tuning", options.tuning,
                 "Tuning file (TOML) that sets components' tuning fields by scene, object and field name");
  cli.add_option("--report", options.report, "Write a JSON account of the run to this file when it ends");
  std::string autoplay;
  cli.add_option("--autoplay", autoplay, "Let the built-in player play: oracle (default), inspect, random, wrong")
      ->expected(0, 1)
      ->check([](const std::string& name) {
        return name.empty() || ParseAutoplayPolicy(name) ? std::string{} : "unknown autoplay policy '" + name + "'";
      });
  cli.add_option("--log-level", options.logLevel, "Lowest level logged")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));

  cli.add_option("--width", options.width, "Window width in screen points")->check(CLI::Range(320, 16384));
  cli.add_option("--height", options.height, "Window height in screen points")->check(CLI::Range(200, 16384));
  auto* fullscreen = cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  bool windowed = false;
  cli.add_flag("--windowed", windowed, "Run in a window (the default)")->excludes(fullscreen);
  cli.add_option("--fps-cap", options.fpsCap, "At most this many frames per second (0: no cap)")
      ->check(CLI::Range(0, 1000));
  auto* screenshot = cli.add_option("--screenshot", options.screenshot, "Save the frame as a PNG file and quit");
  cli.add_option("--at", options.screenshotAt, "Game time of the screenshot, in seconds")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  cli.add_flag("--bench-render", options.benchRender, "Draw the render benchmark scene and print frame times")
      ->excludes(screenshot);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = cli.exit(error, std::cout, std::cerr);
    return {std::nullopt, code == 0 ? 0 : 2};
  }
  for (const std::string& text : settings) options.settings.push_back(*ParseSettingOverride(text));
  if (cli.count("--autoplay") > 0) options.autoplay = ParseAutoplayPolicy(autoplay.empty() ? "oracle" : autoplay);
  if (options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
  return {options, 0};
}

}  // namespace app
