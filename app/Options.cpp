/*
 * Turns the command line into an Options value, or into an exit code when the run should not
 * start. ParseOptions binds options to fields of one local Options or to local strings, lets CLI11
 * check and store the values, then converts the strings and fills in the default data folder. The
 * small parsers for settings, policies and signals serve twice: as checks during the parse, and as
 * the conversion after it. GameSecondsLimit stands apart because its answer depends on whether a
 * window really opened, which is known only later.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include "app/CrashReport.h"
#include "app/OptionChecks.h"
#include "content/Scenes.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace app {

std::optional<SettingOverride> ParseSettingOverride(const std::string& text) {
  // The first '=' splits the text, so a value may hold more of them: "A=b=c" gives the key "A" and
  // the value "b=c". An empty value is accepted, an empty key is not.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return std::nullopt;
  SettingOverride setting{text.substr(0, equals), text.substr(equals + 1)};
  // This refers to the string held inside the variant. Storing the number below destroys that
  // string, so `value`, `end` and `stop` must not be used after that assignment.
  const std::string& value = std::get<std::string>(setting.value);
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  // Only a text that is an int from first to last character changes type: "22" becomes 22, while
  // "2.5", "22px" and "99999999999" (too large for an int) stay texts.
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

// The inverse of ParseAutoplayPolicy: a new policy needs its name in both. With no default label,
// a compiler can warn about a policy this switch leaves out.
const char* AutoplayPolicyName(AutoplayPolicyKind kind) {
  switch (kind) {
    case AutoplayPolicyKind::Oracle:
      return "oracle";
    case AutoplayPolicyKind::Inspect:
      return "inspect";
    case AutoplayPolicyKind::Random:
      return "random";
    case AutoplayPolicyKind::Wrong:
      return "wrong";
  }
  return "oracle";
}

// A variable that is set but empty counts as unset. With neither variable usable, the folder lies
// under the current directory. This only works out the path and creates nothing; HelpFooter calls
// it on every parse, even when --data-dir is given.
std::filesystem::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "edgewatch";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "edgewatch";
  }
  return std::filesystem::current_path() / ".edgewatch";
}

// `headless` is a parameter because RunGame passes whether the run has no window, which also
// covers a window that failed to open; options.headless would miss that case. An explicit
// --seconds wins in both kinds of run. With --waves 3 alone there is no time limit.
std::optional<double> GameSecondsLimit(const Options& options, bool headless) {
  if (options.seconds) return options.seconds;
  if (headless && !options.frames && !options.waves && !options.forever) return kHeadlessSeconds;
  return std::nullopt;
}

namespace {

using option_checks::NonNegativeNumber;
using option_checks::NumberBetween;
using option_checks::OneOf;
using option_checks::PositiveNumber;
using option_checks::WholeNumberBetween;

// One line an option: its name, its value's name, and its description in a column of its own.
class HelpFormatter final : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    // A type size of 0 marks a flag, which takes no value and so shows no value name. Other
    // options show the type name alone, which leaves out what CLI11 would add, such as defaults
    // and exclusions; a limit the player should know has to be in the description.
    return option->get_type_size() == 0 ? std::string{} : " " + option->get_type_name();
  }
};

// RangeText recognises exactly this value and then words the message as "1 or more" instead of
// printing a huge upper limit.
constexpr long long kNoUpperEnd = std::numeric_limits<long long>::max();

// What --help says after the options: the kinds of run, the game modes and where the files go.
std::string HelpFooter() {
  // The arguments fill the braces in order: 600 s / 60 gives "10" minutes, then come the data
  // folder and the three log names. The footer is built before parsing, so it shows the default
  // folder whatever --data-dir says.
  return fmt::format(
      "\n"
      "Kinds of run:\n"
      "  (default)         a window: mouse, keyboard and touch; closing it or Ctrl+C quits, settings saved\n"
      "  --headless        no window, GL or audio device: frames are stepped at --frame-time as fast as\n"
      "                    they go; stops after {:g} minutes of game time unless --seconds, --frames,\n"
      "                    --waves or --forever is given\n"
      "  --autoplay        the built-in player plays through the on-screen controls (window or headless)\n"
      "  --screenshot      save the frame at --at seconds of game time as a PNG and quit (needs a window)\n"
      "  --bench-render    draw the render benchmark scene and print frame times (needs a window)\n"
      "\n"
      "Game modes (--mode, or the menu):\n"
      "  scanning          SECURITY: inspect the survivors in line and send each to quarantine,\n"
      "                    liquidation or the safe zone; zombie attacks break out on the way\n"
      "  shooting          SURVIVAL: defend the barrier from the tower against two zombie waves\n"
      "\n"
      "Data folder (--data-dir): {}\n"
      "  settings.db       stored progress and settings\n"
      "  {}     this run's log ({} and {}: the two runs before)\n"
      "  crash-*.txt       what a crash left: version, seed, last log lines, backtrace\n",
      kHeadlessSeconds / 60.0, DefaultDataDirectory().string(), engine::Log::kFileName, engine::Log::kPreviousFileName,
      engine::Log::kOldestFileName);
}

// These are the names --scene accepts. Its description spells them out by hand, so a scene added
// here has to be added there too.
std::vector<std::string> SceneNames() {
  return {content::kSplashScene, content::kMenuScene, content::kLoadingScene, content::kGameplayScene};
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  // CLI11 keeps references to these fields and to the local strings below and writes through them
  // during the parse, so all of them must live until it is done.
  Options options;
  CLI::App cli{"Edgewatch: staff the checkpoint at the edge of the infected area."};
  cli.formatter(std::make_shared<HelpFormatter>());
  // The width is set on the formatter installed just above; in the other order the new formatter
  // would replace the one that got it.
  cli.get_formatter()->column_width(30);
  cli.footer(HelpFooter());
  cli.set_version_flag("--version", std::string("edgewatch ") + EDGEWATCH_VERSION);

  cli.add_flag("--headless", options.headless,
               "No window, GL or audio device; frames at a fixed frame time (see below)");
  // The check sees the text before it is converted, so a seed that does not fit 32 bits is refused
  // with the range in the message.
  cli.add_option("--seed", options.seed, "Seed of the shared random generator (0, the default: from the clock)")
      ->type_name("N")
      ->check(WholeNumberBetween(0, UINT32_MAX));
  auto* seconds = cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time (more than 0)")
                      ->type_name("S")
                      ->check(PositiveNumber());
  auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames (1 or more)")
                     ->type_name("N")
                     ->check(WholeNumberBetween(1, kNoUpperEnd));
  // Exclusion works both ways, whichever option comes first on the command line. --waves excludes
  // neither limit: in a headless run, the first one reached ends it.
  seconds->excludes(frames);
  cli.add_flag("--forever", options.forever, "Headless: run until stopped, not ten minutes of game time")
      ->excludes(seconds)
      ->excludes(frames);
  cli.add_option("--waves", options.waves, "Stop once N scanning waves are settled (1 or more; --seconds still caps)")
      ->type_name("N")
      ->check(WholeNumberBetween(1, kNoUpperEnd));
  cli.add_option("--frame-time", options.frameTime, "Headless frame time, 0.001 to 0.25 s (default 1/60)")
      ->type_name("T")
      ->check(NumberBetween(0.001, 0.25));
  cli.add_option("--data-dir", options.dataDirectory,
                 "Folder of the stored settings, the log and crash reports (below)")
      ->type_name("DIR");
  cli.add_option("--scene", options.scene, "Start in Splash (default), Menu, Loading or NewGameplay")
      ->type_name("NAME")
      ->check(OneOf(SceneNames(), "a scene"));
  // RunGame compares this text with "shooting" and takes anything else as scanning, so this check
  // is what stops a misspelt mode from starting the wrong game.
  cli.add_option(
         "--mode", options.mode,
         "Game mode, as chosen in the menu: scanning or shooting (starts in NewGameplay unless --scene says otherwise)")
      ->type_name("MODE")
      ->check(OneOf({"scanning", "shooting"}, "a game mode"));
  // expected(1) makes each --probe take just one value, so it does not swallow the arguments after
  // it; TakeAll gathers the repeats instead of refusing them. --set works the same way.
  cli.add_option("--probe", options.probes, "Connectivity probe URL, asked with HEAD (repeatable)")
      ->type_name("URL")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // RunGame dereferences the parsed mode without testing it and relies on this check. A default is
  // not checked, so the one in Options must stay a name the parser knows.
  cli.add_option("--ads", options.ads,
                 "How advertisements behave: fill, off, nofill, load-fails, display-fails, slow, reward-late")
      ->type_name("MODE")
      ->check([](const std::string& name) {
        return engine::ads::ParseAdServiceMode(name) ? std::string{} : "unknown ads mode '" + name + "'";
      });
  std::vector<std::string> settings;
  cli.add_option("--set", settings, "Store a setting before the first scene: KEY=VALUE (repeatable)")
      ->type_name("KEY=VALUE")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check([](const std::string& text) {
        return ParseSettingOverride(text) ? std::string{} : "'" + text + "' is not KEY=VALUE with a key before the '='";
      });
  cli.add_option("--tuning", options.tuning,
                 "Tuning file (TOML) that sets components' tuning fields by scene, object and field name")
      ->type_name("FILE");
  cli.add_option("--report", options.report, "Write a JSON account of the run to this file when it ends")
      ->type_name("FILE");
  std::string autoplay;
  // The policy is optional, so the check lets an empty text through: a bare --autoplay is valid
  // and gets its policy after the parse.
  cli.add_option("--autoplay", autoplay, "Let the built-in player play: oracle (default), inspect, random, wrong")
      ->type_name("[POLICY]")
      ->expected(0, 1)
      ->check([](const std::string& name) {
        return name.empty() || ParseAutoplayPolicy(name) ? std::string{} : "unknown autoplay policy '" + name + "'";
      });
  auto* record = cli.add_option("--record", options.record, "Record the run's input and its state every second")
                     ->type_name("FILE");
  auto* replay = cli.add_option("--replay", options.replay,
                                "Play a recording back (its seed and options; headless or in the window)")
                     ->type_name("FILE")
                     ->excludes(record);
  cli.add_flag("--verify", options.verify, "With --replay: stop at the first second that differs, print both states")
      ->needs(replay);
  // spdlog reads an unknown level name as "off", so without this check a typo would silence the
  // terminal. "trace" and "warn" are accepted though the description does not list them.
  cli.add_option("--log-level", options.logLevel,
                 "Lowest level the terminal shows: debug, info, warning (default), error, off")
      ->type_name("LEVEL")
      ->check(OneOf({"trace", "debug", "info", "warning", "warn", "error", "off"}, "a log level"));

  cli.add_option("--width", options.width, "Window width in screen points, 320 to 16384 (default 1280)")
      ->type_name("W")
      ->check(WholeNumberBetween(320, 16384));
  cli.add_option("--height", options.height, "Window height in screen points, 200 to 16384 (default 720)")
      ->type_name("H")
      ->check(WholeNumberBetween(200, 16384));
  auto* fullscreen = cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  bool windowed = false;
  // A window is the default already, so this flag changes no field of Options; its effect is to
  // clash with --fullscreen.
  cli.add_flag("--windowed", windowed, "Run in a window (the default)")->excludes(fullscreen);
  cli.add_option("--fps-cap", options.fpsCap, "At most N frames a second, 0 to 1000 (0, the default: no cap)")
      ->type_name("N")
      ->check(WholeNumberBetween(0, 1000));
  auto* screenshot =
      cli.add_option("--screenshot", options.screenshot, "Save the frame as a PNG file and quit")->type_name("FILE");
  cli.add_option("--at", options.screenshotAt, "Game time of the screenshot in seconds (0 or more)")
      ->type_name("S")
      ->check(NonNegativeNumber())
      ->needs(screenshot);
  cli.add_flag("--bench-render", options.benchRender,
               "Draw the render benchmark scenes and print frame times (with --screenshot: save each scene's "
               "last frame)");
  cli.add_option("--quality", options.quality, "Render quality for this run, instead of the stored or measured one")
      ->type_name("Q")
      ->check(OneOf({"low", "medium", "high"}, "a render quality"));
  // For the crash report's test: not listed in the help.
  std::string crash;
  cli.add_option("--crash-test", crash)->type_name("SIGNAL")->group("")->check([](const std::string& name) {
    return FatalSignalNamed(name) != 0 ? std::string{} : "'" + name + "' is not segv, abort, fpe, ill or bus";
  });

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version also arrive here as exceptions, with code 0. exit prints the help or
    // the error and returns CLI11's own code, and every failure code becomes 2.
    const int code = cli.exit(error, std::cout, std::cerr);
    return {std::nullopt, code == 0 ? 0 : 2};
  }
  // The check on --set ran this same parser on each text, so the result holds a value here. Order
  // is kept, and a key given twice stays in the list twice.
  for (const std::string& text : settings) options.settings.push_back(*ParseSettingOverride(text));
  // The string is empty both when the option is absent and when it stands bare, so the count tells
  // them apart: absent leaves no policy, bare means oracle.
  if (cli.count("--autoplay") > 0) options.autoplay = ParseAutoplayPolicy(autoplay.empty() ? "oracle" : autoplay);
  if (options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
  // Without --crash-test the name is empty and matches no signal, which gives 0, the value RunGame
  // takes as no crash wanted.
  options.crashSignal = FatalSignalNamed(crash);
  return {options, 0};
}

}  // namespace app
