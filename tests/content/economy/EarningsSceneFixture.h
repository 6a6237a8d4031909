/*
 * Assembles the objects in one world build and links them by hand: the rank manager gets its
 * table, the game manager gets the rank manager, and the economy gets the game manager and
 * multipliers. The screen is built last, over the finished economy. Tests derive from the fixture
 * and start with all of this running.
 */
#pragma once
// The earnings screen over the real economy, rank manager and ad component (local provider), as the
// gameplay scene builds it, with the money read back from the file.

#include "content/economy/EarningsScreen.h"
#include "content/economy/RankTable.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "tests/engine/ads/AdFixture.h"

namespace testing_support {

struct EarningsSceneFixture : ads_testing::AdFixture {
  game::EconomyManager* economy = nullptr;
  game::RankManager* rank = nullptr;
  content::EarningsScreen screen;

  EarningsSceneFixture() {
    engine::Screen::SetSize(1280, 720);
    engine::World& world = harness.world();
    world.BeginBuild();
    world.CreateObject("AdManager").AddComponent<game::AdManager>();
    world.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    rank = &world.CreateObject("RankManager").AddComponent<game::RankManager>();
    rank->rankDatabase = &content::CheckpointRankTable();
    auto& gameManager = world.CreateObject("GameManager").AddComponent<game::GameManager>();
    gameManager.rankManager = rank;
    economy = &world.CreateObject("EconomyManager").AddComponent<game::EconomyManager>();
    economy->gameManager = &gameManager;
    economy->RankMultiplier = content::CheckpointRankMultipliers();
    screen = content::BuildEarningsScreen(world, *economy);
    world.EndBuild();
    // Lets the components start and settle before a test body runs.
    harness.StepSeconds(0.3f);
  }

  int MoneyOnDisk() const {
    // Opens a second store on the same file, so the answer is what has been written out, not a
    // value still in memory. The default of -999999 keeps a missing key distinct from a saved
    // zero.
    engine::SettingsStore onDisk(harness.dataDirectory() / "settings.db");
    return onDisk.GetInt("TotalIncome", -999999);
  }
};

}  // namespace testing_support
