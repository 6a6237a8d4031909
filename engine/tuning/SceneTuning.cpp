/*
 * Keeps the entries of all added files in one list, in order, and writes their values into the
 * components of each scene built. InstallSceneTuning checks the scene names once and hooks Apply
 * to the scene manager, so a file added later is applied but not checked. Rejected entries go
 * through Report, whose flag lasts across scenes and keeps a rebuilt scene from repeating a
 * warning.
 */
#include "engine/tuning/SceneTuning.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/tuning/TuningFields.h"

namespace engine {

void SceneTuning::Add(TuningFile file) {
  // Held by pointer so that the string stays put when the vector grows, since each entry keeps its
  // address.
  fileNames_.push_back(std::make_unique<std::string>(std::move(file.name)));
  const std::string& name = *fileNames_.back();
  for (const TuningProblem& problem : file.problems) {
    Log::Warning("Tuning file '{}' line {}: {}", name, problem.line, problem.text);
  }
  for (TuningEntry& entry : file.entries) entries_.push_back({std::move(entry), &name});
}

void SceneTuning::CheckScenes(const SceneManager& scenes) {
  for (Entry& entry : entries_) {
    if (!scenes.HasScene(entry.entry.scene)) Report(entry, "there is no scene of that name");
  }
}

int SceneTuning::Apply(World& world, std::string_view scene) {
  std::vector<Component*> components;
  world.FindObjectsOfType(components, true);
  TuningFields fields;
  int applied = 0;
  for (Entry& entry : entries_) {
    if (entry.entry.scene != scene) continue;
    bool objectFound = false;
    bool fieldFound = false;
    for (Component* component : components) {
      if (component->gameObject().name() != entry.entry.object) continue;
      objectFound = true;
      // The list is refilled for each component, so `field` is good only until the next Clear.
      fields.Clear();
      component->DescribeTuning(fields);
      const TuningFields::Field* field = fields.Find(entry.entry.field);
      if (!field) continue;
      fieldFound = true;
      if (const auto refused = AssignTuning(*field, entry.entry.value)) {
        Report(entry, *refused);
        break;
      }
      // No break here: every matching component takes the value, so one entry can count several
      // times.
      ++applied;
    }
    if (!objectFound) {
      Report(entry, "no object of that name in the scene");
    } else if (!fieldFound) {
      Report(entry, "no tuning field of that name on the object");
    }
  }
  if (applied > 0) Log::Info("Tuning: {} values set in scene '{}'", applied, scene);
  return applied;
}

void SceneTuning::Report(Entry& entry, std::string_view why) {
  if (entry.reported) return;
  entry.reported = true;
  const TuningEntry& e = entry.entry;
  Log::Warning("Tuning file '{}' line {}: {}.{}.{} = {}: {}; ignored", *entry.file, e.line, e.scene, e.object, e.field,
               DescribeTuningValue(e.value), why);
}

void InstallSceneTuning(SceneManager& scenes, std::shared_ptr<SceneTuning> tuning) {
  tuning->CheckScenes(scenes);
  // The hook's copy of the shared pointer keeps the tuning alive as long as the hook exists.
  scenes.AddBuiltHook([tuning](const std::string& scene, World& world) { tuning->Apply(world, scene); });
}

}  // namespace engine
