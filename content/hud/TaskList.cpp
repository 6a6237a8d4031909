// The survivor's three inspection tasks in a column on the left. Each entry plays "Active" when its
// task is done: a tick appears and the row pulses once; switched off and on it is pending again.

#include <array>
#include <memory>

#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/run/GameManager.h"

namespace content::hud {
namespace {

using engine::ui::TextAnchor;
using namespace ui_elements;

// The parameter and the transition's condition share this name, and whoever marks a task done has
// to fire the trigger under the same one.
constexpr const char* kActiveTrigger = "Active";
// Both the height of a row and the step from one row to the next, so rows touch without
// overlapping.
constexpr float kEntryHeight = 64.0f;

// The controller is built on the first call and kept in a static; later calls return the same
// pointer, so all the rows share one set of clips.
std::shared_ptr<const engine::AnimatorController> TaskEntryController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto pending = std::make_shared<engine::AnimationClip>("TaskPending", 0.1f);
    // The label is created with its tick in full view, so the pending state has to hold its alpha
    // at zero. "Tick" must match the label's name in BuildTaskList.
    pending->AddFloatKey("Tick", "Text", "color.a", 0.0f, 0.0f);
    auto done = std::make_shared<engine::AnimationClip>("TaskDone", 0.3f);
    // The tick fades in over the first 0.15 seconds, half of the clip, while the scale below eases
    // from 1.12 back to 1 over the full 0.3.
    done->AddFloatKey("Tick", "Text", "color.a", 0.0f, 0.0f);
    done->AddFloatKey("Tick", "Text", "color.a", 0.15f, 1.0f);
    for (const char* axis : {"localScale.x", "localScale.y"}) {
      done->AddFloatKey("", "RectTransform", axis, 0.0f, 1.12f);
      done->AddFloatKey("", "RectTransform", axis, 0.3f, 1.0f);
    }
    auto built = std::make_shared<engine::AnimatorController>();
    built->AddParameter(kActiveTrigger, engine::AnimatorParameterType::Trigger);
    built->AddState("Pending", pending);
    built->AddState("Done", done);
    // Starting from any state, the trigger needs no separate transition out of Pending. The zero
    // duration cuts straight to the first frame of Done instead of blending the tick's alpha with
    // the pending clip.
    built->AddAnyStateTransition("Done").When(kActiveTrigger, engine::AnimatorConditionMode::If).Duration(0.0f);
    return std::shared_ptr<const engine::AnimatorController>(built);
  }();
  return controller;
}

}  // namespace

void BuildTaskList(engine::Transform& canvas, const HudTargets& targets) {
  static constexpr std::array<const char*, 3> kTasks{"Scan every symptom", "Measure the heart rate",
                                                     "Take the temperature"};
  engine::ui::Image& list = Panel("TaskList", canvas, At({0.0f, 1.0f}, {40, -150}, {520, 300}), colors::kBar);
  Label("Title", list.transform(), At({0.0f, 1.0f}, {24, -12}, {470, 54}), "<b>TASKS</b>", 36, TextAnchor::MiddleLeft,
        colors::kFrame)
      .SetRichText(true);
  // Emptied first so that building again replaces the old entries; index i in CurrentTasks then
  // stays the task at index i in kTasks.
  targets.run.CurrentTasks.clear();
  for (size_t i = 0; i < kTasks.size(); ++i) {
    // The first row starts at -76, under the title, and the third at -76 - 128 = -204. Title space
    // and three rows use 76 + 192 = 268 of the panel's 300 units, so a fourth row would need a
    // taller panel.
    const float top = -76.0f - kEntryHeight * static_cast<float>(i);
    engine::GameObject& entry = Element("Task", list.transform(), At({0.0f, 1.0f}, {24, top}, {470, kEntryHeight}));
    Panel("Box", entry.transform(), At({0.0f, 0.5f}, {0, 0}, {40, 40}), colors::kMuted);
    // Same placement as the box, so the tick lands on it.
    Label("Tick", entry.transform(), At({0.0f, 0.5f}, {0, 0}, {40, 40}), "✔", 40, TextAnchor::MiddleCenter,
          colors::kTick);
    Label("Text", entry.transform(), At({0.0f, 0.5f}, {60, 0}, {410, kEntryHeight}), kTasks[i], 32,
          TextAnchor::MiddleLeft, colors::kControlInk);
    entry.AddComponent<engine::Animator>().SetRuntimeAnimatorController(TaskEntryController());
    // Each row has its own switch besides the list's: showing the list alone brings up the title
    // without any task.
    entry.SetActive(false);
    targets.run.CurrentTasks.push_back(&entry);
  }
  targets.run.TaskList = &list.gameObject();
  list.gameObject().SetActive(false);
}

}  // namespace content::hud
