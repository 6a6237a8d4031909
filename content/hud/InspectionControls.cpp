// The controls of a survivor's cycle: the call at the bottom of the screen, the backpack control in
// its place once the survivor stands at the checkpoint, the three tools down the right edge, the
// symptom chart and the turn control on the left, the zone choice in the lower right corner, each
// with the frame the run lights to point at it, and the hints.

#include "content/backpack/BackpackSearch.h"
#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/NPCCalls.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCQueueManager.h"

namespace content::hud {
namespace {

using engine::Vector2;
using namespace ui_elements;

const Placement kCallPlace = At({0.5f, 0.0f}, {0, 280}, {520, 130});
constexpr Vector2 kToolSize{230, 150};
constexpr float kToolsTop = 190.0f;  // from the middle of the right edge
constexpr float kToolStep = 185.0f;

struct FramedControl {
  engine::ui::Button* button = nullptr;
  engine::GameObject* frame = nullptr;
};

FramedControl Framed(std::string_view name, std::string_view frameName, engine::Transform& canvas,
                     const Placement& place, std::string_view caption, std::string_view glyph,
                     const engine::ui::Color& face = colors::kControl,
                     const engine::ui::Color& ink = colors::kControlInk) {
  FramedControl control;
  control.frame = &HighlightFrame(frameName, canvas, place);
  control.button = &Control(name, canvas, place, caption, glyph, face, ink);
  control.button->gameObject().SetActive(false);
  return control;
}

// The mark on a tool's control while that tool is in the hands.
engine::GameObject& SelectedMark(engine::ui::Button& control) {
  engine::GameObject& mark = menu_widgets::Frame("Selected", control.transform(), 5.0f, colors::kSafe);
  mark.SetActive(false);
  return mark;
}

}  // namespace

void BuildCallAndBackpackControls(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  game::GameManager& run = targets.run;
  engine::ui::Button& call =
      Control("NextNPCButton", canvas, kCallPlace, "<b>Call next survivor</b>", {}, colors::kCall, colors::kBar);
  // Calls only a survivor who is ready, and once: the control goes away as it is pressed.
  call.onClick.AddListener([&call, &run, &queue = targets.queue, &calls = targets.calls] {
    if (!queue.IsNPCReadyForCall()) return;
    call.gameObject().SetActive(false);
    calls.OnCallButtonPressed();
    run.OnNextCalled();
  });
  call.gameObject().SetActive(false);
  run.NextNPCButton = &call.gameObject();
  hud.nextSurvivor = &call;

  engine::ui::Button& backpack =
      Control("BackpackButton", canvas, kCallPlace, "<b>Search backpack</b>", {}, colors::kCall, colors::kBar);
  if (targets.backpackSearch) {
    BindBackpackButton(
        backpack, *targets.backpackSearch, [&queue = targets.queue] { return queue.IsNPCAtCheckpoint(); },
        [&run] { run.OnBackpackButton(); });
  } else {
    engine::Log::Error("[Interface] No backpack search in the scene; the backpack control only opens the view.");
    backpack.onClick.AddListener([&backpack, &run] {
      backpack.gameObject().SetActive(false);
      run.OnBackpackButton();
    });
  }
  backpack.gameObject().SetActive(false);
  run.BackpackButton = &backpack.gameObject();
  hud.backpack = &backpack;

  run.BackpackToolTip = &Hint("BackpackToolTip", canvas, At({0.5f, 1.0f}, {80, -240}, {780, 76}),
                              "Tap each item, then approve or confiscate it");
}

void BuildInspectionControls(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  game::GameManager& run = targets.run;
  auto toolPlace = [](int index) {
    return At({1.0f, 0.5f}, {-40, kToolsTop - kToolStep * static_cast<float>(index)}, kToolSize);
  };

  const FramedControl body = Framed("ScannerButton", "ScannerButtonFrame", canvas, toolPlace(0), "Symptoms", "SKIN");
  const FramedControl heart =
      Framed("HeartScannerButton", "HeartButtonFrame", canvas, toolPlace(1), "Heart rate", "BPM");
  const FramedControl temp = Framed("TempScannerButton", "TempButtonFrame", canvas, toolPlace(2), "Temperature", "°C");
  body.button->onClick.AddListener([&run] { run.OnScannerButton(); });
  heart.button->onClick.AddListener([&run] { run.OnHeartButton(); });
  temp.button->onClick.AddListener([&run] { run.OnTempButton(); });
  run.ScannerButton = &body.button->gameObject();
  run.HeartScannerButton = &heart.button->gameObject();
  run.TempScannerButton = &temp.button->gameObject();
  run.ScannerButtonFrame = body.frame;
  run.HeartButtonFrame = heart.frame;
  run.TempButtonFrame = temp.frame;
  run.ScannerButtonDisabled = &DisabledOverlay("ScannerButtonDisabled", *body.button);
  run.HeartButtonDisabled = &DisabledOverlay("HeartButtonDisabled", *heart.button);
  run.TempButtonDisabled = &DisabledOverlay("TempButtonDisabled", *temp.button);
  hud.bodyScanner = body.button;
  hud.heartScanner = heart.button;
  hud.tempScanner = temp.button;

  const FramedControl chart = Framed("SymptomsButton", "SymptomsButtonFrame", canvas,
                                     At({0.0f, 0.5f}, {40, -60}, kToolSize), "Symptom chart", "<b>i</b>");
  chart.button->onClick.AddListener([&run] { run.OnSymptomsButton(); });
  run.SymptomsButton = &chart.button->gameObject();
  run.SymptomsButtonFrame = chart.frame;
  hud.symptomChart = chart.button;

  const FramedControl zone =
      Framed("DistributionButton", "DisButtonFrame", canvas, At({1.0f, 0.0f}, {-40, 110}, {320, 150}),
             "<b>Choose zone</b>", {}, colors::kCall, colors::kBar);
  zone.button->onClick.AddListener([&run] { run.OnDistributionButton(); });
  run.DistributionButton = &zone.button->gameObject();
  run.DisButtonFrame = zone.frame;
  hud.zoneChoice = zone.button;

  // Shown with the symptom scanner only: the survivor turns a quarter so another side faces the booth.
  engine::ui::Button& turn = Control("RotateButton", canvas, At({0.0f, 0.5f}, {40, -245}, kToolSize), "Turn survivor");
  turn.onClick.AddListener([&run] { run.RotateNPC(); });
  turn.gameObject().SetActive(false);
  hud.turnSurvivor = &turn;

  run.TempTip = &Hint("TempTip", canvas, At({0.5f, 1.0f}, {80, -150}, {780, 76}), "Aim at the forehead and hold still");

  hud.toolSelectedMarks = {&SelectedMark(*body.button), &SelectedMark(*heart.button), &SelectedMark(*temp.button)};
}

}  // namespace content::hud
