// Parses arbitrary arguments (the input split at its zero bytes) as the game's command line: nothing
// may crash or escape as an exception, and a run that is allowed to start has sound options.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"edgewatch"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) arguments.push_back(std::move(current));
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  const app::ParseResult parsed = app::ParseOptions(static_cast<int>(arguments.size()), argv.data());
  if (!parsed.options) {
    if (parsed.exitCode != 0 && parsed.exitCode != 2) std::abort();
    return 0;
  }
  const app::Options& options = *parsed.options;
  if (options.frameTime < 0.001 || options.frameTime > 0.25) std::abort();
  if (options.dataDirectory.empty()) std::abort();
  for (const app::SettingOverride& setting : options.settings) {
    if (setting.key.empty()) std::abort();
  }
  return 0;
}
