// The loader without a loading scene: the gameplay scene a second after it starts when no name is
// set, or at once on the space key.

#include "game/frontend/LoadLevel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/Harness.h"

namespace {

class LoadLevelTest : public ::testing::Test {
 protected:
  // LevelName is static, so a name left by an earlier test would carry over into this one. It is
  // cleared before "Start" loads, so the loader begins with no target.
  LoadLevelTest() {
    game::LoadLevel::LevelName.clear();
    scenes().Register(
        {"Start", {}, [](engine::World& world) { world.CreateObject("Loader").AddComponent<game::LoadLevel>(); }});
    scenes().Register({"NewGameplay", {}, [](engine::World& world) { world.CreateObject("Checkpoint"); }});
    scenes().LoadSceneImmediately("Start");
  }
  engine::SceneManager& scenes() { return harness.engine().scenes(); }

  testing_support::Harness harness;
};

TEST_F(LoadLevelTest, with_no_name_the_gameplay_scene_loads_after_the_wait) {
  // 0.9 s falls short of the one-second wait and 0.9 + 0.2 = 1.1 s is past it, so the two checks
  // bracket the load without naming its exact frame.
  harness.StepSeconds(0.9f);
  EXPECT_EQ(scenes().activeSceneName(), "Start");
  harness.StepSeconds(0.2f);
  EXPECT_EQ(scenes().activeSceneName(), "NewGameplay");
  // The fallback is written back into the static name as well as loaded.
  EXPECT_EQ(game::LoadLevel::LevelName, "NewGameplay");
}

TEST_F(LoadLevelTest, the_space_key_loads_at_once) {
  // The loader is shown to exist before the key goes down, so its absence at the end means it was
  // removed.
  harness.Step();
  ASSERT_NE(harness.world().FindObjectOfType<game::LoadLevel>(), nullptr);
  engine::Input::Scripted().KeyDown(engine::KeyCode::Space);
  harness.Step();
  EXPECT_EQ(scenes().activeSceneName(), "NewGameplay") << "long before the second's wait is over";
  EXPECT_EQ(harness.world().FindObjectOfType<game::LoadLevel>(), nullptr) << "the loader went with its scene";
}

}  // namespace
