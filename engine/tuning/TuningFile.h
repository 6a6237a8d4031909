#pragma once
// A tuning file: TOML tables of scenes, of objects by name, of their components' tuning fields.
//
//   [NewGameplay.EconomyManager]      # scene "NewGameplay", object "EconomyManager"
//   npcBaseIncome = 350
//   [NewGameplay."Tower Gun"]          # quoted when the name has spaces or dots
//   reloadTime = 1.5

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tuning/TuningFields.h"

namespace engine {

struct TuningEntry {
  std::string scene;
  std::string object;
  std::string field;
  TuningValue value;
  int line = 0;  // where the file sets it
};

// What the file itself gets wrong: a syntax error (nothing of the file applies), or one entry of a shape
// that cannot be a tuning value (only that entry is ignored).
struct TuningProblem {
  int line = 0;
  std::string text;
};

struct TuningFile {
  std::string name;  // how messages name the file
  std::vector<TuningEntry> entries;
  std::vector<TuningProblem> problems;
};

TuningFile ParseTuning(std::string_view text, std::string name);
// The file at that path; a file that cannot be read is one problem.
TuningFile LoadTuningFile(const std::filesystem::path& path);

}  // namespace engine
