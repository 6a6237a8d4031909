#pragma once
// Checks of the command line's values, in words a player reads: "--frame-time: must be between 0.001
// and 0.25", "--seconds: 'ten' is not a number". Each check passes text it accepts on unchanged, and
// adds nothing to the option's line in --help (the description says the range).

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace app::option_checks {

// A finite number from `low` to `high`, both included.
CLI::Validator NumberBetween(double low, double high);
// A finite number above 0.
CLI::Validator PositiveNumber();
// A finite number of 0 or more.
CLI::Validator NonNegativeNumber();
// A whole number from `low` to `high`, both included (with no upper end when `high` is the largest long long).
CLI::Validator WholeNumberBetween(long long low, long long high);
// One of `names`; otherwise the message lists them: "'Menuu' is not a scene; choose one of: Splash, ...".
CLI::Validator OneOf(std::vector<std::string> names, std::string what);

}  // namespace app::option_checks
