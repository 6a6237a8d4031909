// The strip along the top of the screen (the saved money, the rank's badge, name and progress) and
// the wave's countdown under it.

#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimator.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"

namespace content::hud {
namespace {

using engine::Vector2;
using engine::ui::TextAnchor;
using namespace ui_elements;

constexpr float kTopBarHeight = 110.0f;
}  // namespace

void BuildTopBar(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  Placement strip = Fill();
  strip.anchorMin = {0.0f, 1.0f};
  strip.pivot = {0.5f, 1.0f};
  strip.size = {0.0f, kTopBarHeight};
  engine::ui::Image& bar = Panel("TopBar", canvas, strip, colors::kBar);
  engine::Transform& top = bar.transform();

  Label("MoneyCaption", top, At({0.0f, 0.5f}, {40, 22}, {300, 40}), "SAVINGS", 26, TextAnchor::MiddleLeft,
        colors::kMuted);
  hud.money = &Label("MoneyLabel", top, At({0.0f, 0.5f}, {40, -18}, {420, 60}), "$0", 48, TextAnchor::MiddleLeft,
                     colors::kSafe);
  targets.economy.topbarIncomeLabel = hud.money;

  // The rank group in the middle: the badge, then the name over the bar.
  const int ranks = RankCount(targets.rank);
  for (int i = 0; i < ranks; ++i) {
    engine::GameObject& badge = RankBadge("TopBarRank", top, At({0.5f, 0.5f}, {-250, 0}, {84, 84}), i);
    badge.SetActive(i == 0);
    targets.rank.topBarRankIcons.push_back(&badge);
  }
  targets.rank.topBarRankNameText = &Label("RankName", top, At({0.5f, 0.5f}, {40, 18}, {460, 44}), "", 34,
                                           TextAnchor::MiddleCenter, colors::kControlInk);
  targets.rank.topBarFillBar = &FillBar("RankBar", top, At({0.5f, 0.5f}, {40, -24}, {460, 20}), colors::kFrame);

  targets.run.TopBar = &bar.gameObject();
  bar.gameObject().SetActive(false);
}

void BuildWaveCountdown(engine::Transform& canvas, const HudTargets& targets, GameplayHud& hud) {
  engine::ui::Image& base = Panel("TimerBase", canvas, At({0.5f, 1.0f}, {0, -150}, {460, 230}), colors::kBar);
  Label("Caption", base.transform(), At({0.5f, 1.0f}, {0, -20}, {440, 50}), "NEXT WAVE IN", 34,
        TextAnchor::MiddleCenter, colors::kMuted);
  hud.countdown = &Label("Countdown", base.transform(), At({0.5f, 0.0f}, {0, 20}, {440, 140}), "05", 120,
                         TextAnchor::MiddleCenter, colors::kFrame);
  // Each number pops in: the run switches the text off and on again for every second.
  auto& pop = hud.countdown->gameObject().AddComponent<engine::ui::PanelAnimator>();
  pop.scaleFrom = 1.6f;
  pop.inDuration = 0.25f;
  pop.unscaledTime = false;

  targets.run.TimerBase = &base.gameObject();
  targets.run.textObject = &hud.countdown->gameObject();
  base.gameObject().SetActive(false);
}

}  // namespace content::hud
