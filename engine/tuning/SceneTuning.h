#pragma once
// Applies tuning files to each scene as it is built: after content has set up the scene's objects and
// before any of them wakes, so a value is in place before the component first reads it.
//
// An entry names a scene, an object and a field; it applies to every object of that name in the scene
// (through each of its components' DescribeTuning). An unknown scene, object or field, a wrong type or a
// value out of range is logged as a warning with the file's line, once, and ignored; the rest applies.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tuning/TuningFile.h"

namespace engine {

class SceneManager;
class World;

class SceneTuning {
 public:
  // Later files win over earlier ones where they set the same field. Logs the file's own problems.
  void Add(TuningFile file);
  bool empty() const { return entries_.empty(); }

  // Warns once about every scene the files name that `scenes` does not know.
  void CheckScenes(const SceneManager& scenes);
  // Sets the entries of `scene` on the objects of `world`; returns how many values were set.
  int Apply(World& world, std::string_view scene);

 private:
  struct Entry {
    TuningEntry entry;
    const std::string* file;  // the name of the file it came from
    bool reported = false;
  };
  void Report(Entry& entry, std::string_view why);

  std::vector<std::unique_ptr<std::string>> fileNames_;
  std::vector<Entry> entries_;
};

// Makes `tuning` apply to every scene `scenes` builds from now on.
void InstallSceneTuning(SceneManager& scenes, std::shared_ptr<SceneTuning> tuning);

}  // namespace engine
