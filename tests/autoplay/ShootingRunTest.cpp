// The shooting run end to end with the built-in player: the run controller's start calls the first
// attack, the player fights it from the tower, the wave-completed screen leads to the second attack
// from the ground position, and winning that stores the unlock and goes to the menu.

#include <gtest/gtest.h>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/Fighting.h"
#include "content/Scenes.h"
#include "content/services/ConnectionOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/settings/SettingsStore.h"
#include "game/defence/AttackReport.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/MenuManager.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::Harness;

TEST(ShootingRun, the_built_in_player_wins_both_waves_and_the_menu_then_shows_the_scanning_mode_unlocked) {
  content::SetProbeUrlsOverride({"http://127.0.0.1:9/"});  // the menu's connectivity check stays on this machine
  Harness harness;
  game::GameModeManager::SelectedMode = game::GameplayMode::Shooting;
  engine::Settings::SetString("Shooting", "Done");  // the intro has been seen: the normal start
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
  auto* director = harness.world().FindObjectOfType<game::ZombieAttackManager>();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(director->gameManager, nullptr) << "the scene's run controller starts the shooting run";
  EXPECT_NE(director->gameManager->groundPlayerPositon, nullptr);
  auto& hand = harness.engine().AddSystem<app::autoplay::AutoplayPlayer>(
      app::autoplay::MakePolicy(app::AutoplayPolicyKind::Oracle), app::autoplay::ScriptedFingers());
  harness.engine().AddSystem<app::autoplay::Fighter>(hand, app::autoplay::ScriptedFingers());
  game::AttackReport::Current().Clear();
  game::Loading::Level = "NewGameplay";

  const auto& scenes = harness.engine().scenes();
  for (int frame = 0; frame < 600 * 60 && scenes.activeSceneName() == content::kGameplayScene; ++frame) {
    harness.Step();
  }

  EXPECT_EQ(scenes.activeSceneName(), content::kLoadingScene);
  EXPECT_EQ(game::Loading::Level, "Menu");
  EXPECT_EQ(engine::Settings::GetString("Scanning"), "Done");
  const auto& attacks = game::AttackReport::Current().attacks;
  ASSERT_EQ(attacks.size(), 2u);
  for (const game::AttackRecord& attack : attacks) {
    EXPECT_EQ(attack.outcome, "won");
    EXPECT_EQ(attack.zombies_killed, attack.zombies_spawned);
    EXPECT_GT(attack.zombies_spawned, 0);
  }

  // The loading scene goes on to the menu, whose mode screen now offers the security mode.
  for (int frame = 0; frame < 60 * 60 && scenes.activeSceneName() != content::kMenuScene; ++frame) harness.Step();
  ASSERT_EQ(scenes.activeSceneName(), content::kMenuScene);
  auto* menu = harness.world().FindObjectOfType<game::MenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->OnPlayButton();
  harness.StepSeconds(2.0f);
  menu->ShowModeDetails(1);  // the security tab
  EXPECT_TRUE(menu->SecurityPlayButton->activeInHierarchy());
  EXPECT_FALSE(menu->LockedButton->activeInHierarchy());
  game::GameModeManager::SelectedMode = game::GameplayMode::Scanning;
  content::SetProbeUrlsOverride({});
}

}  // namespace
