// The screens that stop the cycle for a moment: the feedback after a decision, the rank screen after
// the earnings, and the pause menu with its control.

#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "content/options/OptionsScreen.h"
#include "engine/core/GameObject.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"

namespace content::hud {
namespace {

using engine::Vector2;
using engine::ui::TextAnchor;
using namespace ui_elements;

// Stacks one badge per rank on the same spot, all hidden. A badge's place in the list is its rank
// index, so showing a rank means activating that one entry and keeping the others off.
std::vector<engine::GameObject*> Badges(engine::Transform& parent, const Placement& place, int count) {
  std::vector<engine::GameObject*> badges;
  for (int i = 0; i < count; ++i) {
    badges.push_back(&RankBadge("RankBadge", parent, place, i));
    badges.back()->SetActive(false);
  }
  return badges;
}

// Gives the popups the same continue control in the same place. It has no handler yet; the caller
// adds its own.
engine::ui::Button& ContinueControl(engine::Transform& panel) {
  return Control("ContinueButton", panel, At({0.5f, 0.0f}, {0, 36}, {340, 96}), "<b>Continue</b>", {}, colors::kCall,
                 colors::kBar);
}

// One of the two rank panels: a title, the rank's badges (one shown), its name, and continue.
engine::GameObject& RankPanel(engine::Transform& canvas, const char* name, const char* title,
                              std::vector<engine::GameObject*>& badges, engine::ui::Text*& rankName,
                              const HudTargets& targets, GameplayHud& hud) {
  // Popup fills this in with the dim layer, which is the object to show and hide. The panel it
  // returns is only the parent for the contents.
  engine::GameObject* layer = nullptr;
  engine::Transform& panel = Popup(name, canvas, {900, 600}, layer);
  Label("Title", panel, At({0.5f, 1.0f}, {0, -30}, {860, 70}), title, 52, TextAnchor::MiddleCenter, colors::kFrame)
      .SetRichText(true);
  // Writes straight into the rank manager's list through the reference, replacing what was there;
  // the name label below is handed over the same way.
  badges = Badges(panel, At({0.5f, 1.0f}, {0, -120}, {170, 170}), RankCount(targets.rank));
  rankName = &Label("RankName", panel, At({0.5f, 1.0f}, {0, -310}, {860, 60}), "", 44, TextAnchor::MiddleCenter,
                    colors::kControlInk);
  engine::ui::Button& next = ContinueControl(panel);
  // The capture binds to the run controller itself and not to the targets struct, so the handler
  // doesn't depend on that struct outliving the build. The controller must outlive the button.
  next.onClick.AddListener([&run = targets.run] { run.OnRankContinue(); });
  hud.rankContinue = &next;
  layer->SetActive(false);
  return *layer;
}

}  // namespace

// Hands the run controller the popup's layer, its text and its line, and routes the continue
// control back to OnDecisionPopup. The text is created empty, so it has to be filled before the
// popup is shown.
void BuildDecisionPopup(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  game::GameManager& run = targets.run;
  engine::GameObject* layer = nullptr;
  engine::Transform& panel = Popup("DecisionPopup", canvas, {1100, 420}, layer);
  run.TextPrompt = &Label("TextPrompt", panel, At({0.5f, 1.0f}, {0, -70}, {1060, 90}), "", 56, TextAnchor::MiddleCenter,
                          colors::kControlInk);
  run.TextPrompt->SetRichText(true);
  run.LineImage = &Panel("LineImage", panel, At({0.5f, 1.0f}, {0, -180}, {760, 12}), colors::kFrame);
  engine::ui::Button& next = ContinueControl(panel);
  next.onClick.AddListener([&run] { run.OnDecisionPopup(); });
  hud.decisionContinue = &next;
  run.DecisionPopup = layer;
  layer->SetActive(false);
}

void BuildRankScreen(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  game::RankManager& rank = targets.rank;
  // Both panels come from the same builder and differ in name, title and the rank manager fields
  // they fill. They stay separate objects, so each has its own badges and name label.
  rank.levelUpUI =
      &RankPanel(canvas, "LevelUpUI", "<b>PROMOTED</b>", rank.levelUpRankUIs, rank.levelUpRankNameText, targets, hud);
  rank.xpUI = &RankPanel(canvas, "XPUI", "<b>EXPERIENCE</b>", rank.xpRankUIs, rank.xpRankNameText, targets, hud);
  // Needs xpUI from the line above. That field holds the dim layer, so the bar is hung on its
  // "Panel" child to sit among the panel's contents. The result of Find is dereferenced at once,
  // so the name must match the one Popup gives.
  rank.xpFillBar =
      &FillBar("XPBar", *rank.xpUI->transform().Find("Panel"), At({0.5f, 1.0f}, {0, -390}, {700, 30}), colors::kFrame);
}

// Splits its work over two canvases: the menu goes on the pause canvas, above the other screens,
// and the button that opens it goes on the ordinary interface canvas.
void BuildPauseMenu(engine::Transform& canvas, engine::Transform& pauseCanvas, const HudTargets& targets,
                    GameplayHud& hud) {
  game::GameManager& run = targets.run;
  engine::GameObject* layer = nullptr;
  engine::Transform& panel = Popup("PauseMenu", pauseCanvas, {800, 780}, layer);
  Label("Title", panel, At({0.5f, 1.0f}, {0, -30}, {760, 70}), "<b>PAUSED</b>", 56, TextAnchor::MiddleCenter,
        colors::kFrame)
      .SetRichText(true);
  // The pause menu has its own set of badges, because the rank panels' badges are children of
  // those panels and are hidden along with them.
  targets.rank.PauseRankIcons = Badges(panel, At({0.5f, 1.0f}, {-170, -120}, {110, 110}), RankCount(targets.rank));
  targets.rank.PasueRankNameText = &Label("RankName", panel, At({0.5f, 1.0f}, {70, -145}, {420, 60}), "", 38,
                                          TextAnchor::MiddleLeft, colors::kControlInk);
  // Shared by the four menu controls. They are placed 120 apart and are 100 tall, which leaves a
  // gap of 20 between neighbours.
  const Vector2 size{520, 100};
  Control("ResumeButton", panel, At({0.5f, 1.0f}, {0, -280}, size), "<b>Resume</b>", {}, colors::kCall, colors::kBar)
      .onClick.AddListener([&run] { run.ResumeGame(); });
  // The world is captured by reference for use at the time of the tap. This handler doesn't touch
  // the pause layer itself.
  Control("OptionsButton", panel, At({0.5f, 1.0f}, {0, -400}, size), "Options")
      .onClick.AddListener([&world = panel.gameObject().world()] { options::OpenOptionsScreen(world); });
  Control("MainMenuButton", panel, At({0.5f, 1.0f}, {0, -520}, size), "Main menu").onClick.AddListener([&run] {
    run.MainMenu();
  });
  Control("QuitButton", panel, At({0.5f, 1.0f}, {0, -640}, size), "Quit").onClick.AddListener([&run] {
    run.QuitGame();
  });
  run.PauseMenu = layer;
  layer->SetActive(false);

  // The control stays up while paused, under the menu's dim layer. Escape is the run controller's own.
  engine::ui::Button& pause = Control("PauseButton", canvas, At({1.0f, 1.0f}, {-24, -12}, {110, 86}), "<b>II</b>");
  // The layer pointer is captured by value, since the local variable is gone once this function
  // returns. Whether to pause or resume is read from the menu object at each press, so no separate
  // flag has to be kept in step with the Resume control.
  pause.onClick.AddListener([&run, layer] {
    if (layer->activeSelf()) {
      run.ResumeGame();
    } else {
      run.PauseGame();
    }
  });
  hud.pause = &pause;
}

}  // namespace content::hud
