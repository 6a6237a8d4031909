#pragma once
// A rank manager with the three-rank table 100 / 250 / 500 and all four displays laid out on a canvas.
// Stored settings are written before the first frame, so the manager reads them when it starts.

#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace rank_testing {

namespace ui = engine::ui;

struct RankFixture {
  ui_testing::UiFixture scene;
  game::RankDatabase table{{{"Rookie", 100}, {"Guard", 250}, {"Warden", 500}}};
  game::RankManager* rank = nullptr;

  RankFixture() = default;

  // Builds the manager and, unless told not to, steps the frame in which it starts.
  void Build(int storedXP, int storedRankIndex, bool start = true) {
    engine::Settings::SetInt("XP", storedXP);
    engine::Settings::SetInt("RankIndex", storedRankIndex);
    engine::Settings::Save();
    engine::GameObject& object = scene.harness.world().CreateObject("RankManager");
    rank = &object.AddComponent<game::RankManager>();
    rank->rankDatabase = &table;
    rank->levelUpUI = &scene.Panel("LevelUp", {});
    rank->xpUI = &scene.Panel("XPPanel", {});
    rank->levelUpRankUIs = Badges("LevelUpBadge", rank->levelUpUI);
    rank->xpRankUIs = Badges("XPBadge", rank->xpUI);
    rank->topBarRankIcons = Badges("TopBarBadge", nullptr);
    rank->PauseRankIcons = Badges("PauseBadge", nullptr);
    rank->levelUpRankNameText = &Label("LevelUpName", rank->levelUpUI);
    rank->xpRankNameText = &Label("XPName", rank->xpUI);
    rank->topBarRankNameText = &Label("TopBarName", nullptr);
    rank->PasueRankNameText = &Label("PauseName", nullptr);
    rank->xpFillBar = &Bar("XPBar", rank->xpUI);
    rank->topBarFillBar = &Bar("TopBarBar", nullptr);
    if (start) scene.harness.Step();
  }

  // The index of the one badge shown, or -1 when none or several are.
  static int ShownBadge(const std::vector<engine::GameObject*>& badges) {
    int shown = -1;
    for (size_t i = 0; i < badges.size(); ++i) {
      if (!badges[i]->activeSelf()) continue;
      if (shown >= 0) return -1;
      shown = static_cast<int>(i);
    }
    return shown;
  }

  float xpBar() const { return rank->xpFillBar->fillAmount(); }
  float topBar() const { return rank->topBarFillBar->fillAmount(); }
  bool levelUpShown() const { return rank->levelUpUI->activeSelf(); }
  bool xpPanelShown() const { return rank->xpUI->activeSelf(); }

 private:
  std::vector<engine::GameObject*> Badges(const std::string& name, engine::GameObject* parent) {
    std::vector<engine::GameObject*> badges;
    for (size_t i = 0; i < table.ranks.size(); ++i)
      badges.push_back(&scene.Panel(name + std::to_string(i), {}, parent));
    return badges;
  }
  ui::Text& Label(const std::string& name, engine::GameObject* parent) {
    return scene.Element(name, {}, parent).AddComponent<ui::Text>();
  }
  ui::Image& Bar(const std::string& name, engine::GameObject* parent) {
    auto& image = *scene.Panel(name, {}, parent).GetComponent<ui::Image>();
    image.type = ui::ImageType::Filled;
    return image;
  }
};

}  // namespace rank_testing
