/*
 * Turns TOML text into a flat list of entries and a list of problems, and leaves applying and
 * logging to the caller. LoadTuningFile reads the bytes; ParseTuning screens and parses them, then
 * goes down one level per function: scenes, objects in ReadScene, fields in ReadObject. Invalid
 * text yields no entries, while a node of the wrong shape costs only itself.
 */
#include "engine/tuning/TuningFile.h"

#include "engine/tuning/TomlScreen.h"

// Header-only and without exceptions: the parser reports errors as values, like the rest of the game.
#define TOML_HEADER_ONLY 1
// These macros count only when set before the include. With exceptions off, toml::parse returns a
// result that holds either the table or the error, which ParseTuning tests.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace engine {
namespace {

int LineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Each as_ call gives null unless the node has that very type, so 2 stays an integer and 2.0 a
// real, a difference AssignTuning relies on. Tables, arrays, dates and times give nothing.
std::optional<TuningValue> ValueOf(const toml::node& node) {
  if (const auto* whole = node.as_integer()) return TuningValue{whole->get()};
  if (const auto* real = node.as_floating_point()) return TuningValue{real->get()};
  if (const auto* flag = node.as_boolean()) return TuningValue{flag->get()};
  if (const auto* text = node.as_string()) return TuningValue{text->get()};
  return std::nullopt;
}

void ReadObject(TuningFile& file, std::string_view scene, std::string_view object, const toml::table& fields) {
  for (const auto& [key, node] : fields) {
    std::optional<TuningValue> value = ValueOf(node);
    // An unquoted dot in an object's name ends here: [Game.Tower.Gun] makes Gun a table inside
    // Tower, not a value.
    if (!value) {
      file.problems.push_back({LineOf(node), fmt::format("{}.{}.{}: a tuning value is a number, true or false, or "
                                                         "a text in quotes",
                                                         scene, object, key.str())});
      continue;
    }
    // The names are copied because the parsed tables are destroyed when ParseTuning returns.
    file.entries.push_back(
        {std::string(scene), std::string(object), std::string(key.str()), std::move(*value), LineOf(node)});
  }
}

void ReadScene(TuningFile& file, std::string_view scene, const toml::table& objects) {
  for (const auto& [key, node] : objects) {
    if (const toml::table* fields = node.as_table()) {
      ReadObject(file, scene, key.str(), *fields);
      continue;
    }
    // Reached by a value set directly under a scene, such as speed = 3 below [Game].
    file.problems.push_back({LineOf(node), fmt::format("{}.{}: expected a table of fields, as [{}.{}]", scene,
                                                       key.str(), scene, key.str())});
  }
}

}  // namespace

TuningFile ParseTuning(std::string_view text, std::string name) {
  TuningFile file;
  // Set before any check, so that a refused file can still be named in messages.
  file.name = std::move(name);
  if (const auto stray = ScreenToml(text)) {
    file.problems.push_back(
        {stray->line, fmt::format("not valid TOML ({}); nothing of the file applies", stray->text)});
    return file;
  }
  toml::parse_result parsed = toml::parse(text, std::string_view(file.name));
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    file.problems.push_back({static_cast<int>(error.source().begin.line),
                             fmt::format("not valid TOML ({}); nothing of the file applies", error.description())});
    return file;
  }
  for (const auto& [key, node] : parsed.table()) {
    if (const toml::table* objects = node.as_table()) {
      ReadScene(file, key.str(), *objects);
      continue;
    }
    file.problems.push_back({LineOf(node), fmt::format("{}: expected a scene's table of objects, as [{}.ObjectName]",
                                                       key.str(), key.str())});
  }
  return file;
}

TuningFile LoadTuningFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TuningFile file;
    file.name = path.string();
    // Lines count from 1, so 0 means the problem belongs to no line.
    file.problems.push_back({0, "the file cannot be read; no tuning applies from it"});
    return file;
  }
  // An empty file is valid TOML and gives neither entries nor problems.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return ParseTuning(text, path.string());
}

}  // namespace engine
