// The defence in the gameplay scene as a player meets it: the alert, a finger on "ENGAGE", the view
// up the tower with the rifle, and the built-in player fighting the wave to its end and back to the booth.

#include "app/autoplay/Fighting.h"

#include <gtest/gtest.h>

#include "app/autoplay/AutoplayPlayer.h"
#include "content/Scenes.h"
#include "content/services/ConnectionOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/AttackReport.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/frontend/Loading.h"
#include "game/weapons/UniversalGun.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::Harness;

// Loads the gameplay scene in a test harness, starts an attack through its director and steps
// frames until the defence reaches the state each test expects. Buttons are pressed by scripted
// touches at their place on the canvas, so the input and the event system are exercised too. Two
// tests share a fixture that starts at the booth; the other arrives through the menu and the
// loading scene. The last one adds the built-in player and reads the outcome from the attack
// report, which is shared state and is therefore cleared by the fixture.
struct GameplayDefence {
  GameplayDefence() {
    // A player who has seen the intro and the tutorial: the run starts at the booth.
    engine::Settings::SetString("ScanningIntro", "Done");
    // Both settings are stored before the scene is loaded, so that it starts with them in place.
    engine::Settings::SetString("TutorialDone", "Done");
    content::RegisterScenes(harness.engine().scenes());
    EXPECT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kGameplayScene));
    harness.Step();
    director = harness.world().FindObjectOfType<game::ZombieAttackManager>();
    // The report outlives a single scene, and a record left by an earlier test could be taken for
    // this one's result.
    game::AttackReport::Current().Clear();
  }

  // Steps until the condition holds or the given game time has passed. The condition is tested
  // before each frame, so one that already holds costs no step, and once more at the end to catch
  // a change made by the last frame.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += Harness::kFrameTime) {
      if (done()) return true;
      harness.Step();
    }
    return done();
  }
  // Compares positions only, not the direction of view. The main camera is looked up on each call,
  // so a switch to another camera is noticed.
  float MainCameraDistanceTo(const engine::GameObject& view) const {
    return glm::length(engine::Camera::main()->transform().position() - view.transform().position());
  }

  // Being a member, the harness is built before the constructor's body uses it. The director below
  // points into its world and must not be used after it is gone.
  Harness harness;
  game::ZombieAttackManager* director = nullptr;
};

TEST(DefenceInGameplayScene, a_finger_on_engage_takes_the_view_up_the_tower_and_hands_over_the_rifle) {
  GameplayDefence scene;
  ASSERT_NE(scene.director, nullptr);
  game::ZombieAttackManager& director = *scene.director;
  ASSERT_NE(director.FPSCamera, nullptr);

  director.TriggerZombieAttack();
  ASSERT_TRUE(scene.StepUntil([&] { return director.awaitingEngage(); }, 2.0f));
  auto* engage = director.attackPopupUI->GetComponentInChildren<engine::ui::Button>();
  ASSERT_NE(engage, nullptr);
  // The tap is aimed at the middle of the button as laid out now, so the test does not depend on
  // fixed coordinates.
  const engine::Vector2 at = engage->gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect().center();
  engine::Input::Scripted().Tap(3, at);
  scene.harness.Step(2);
  EXPECT_FALSE(director.awaitingEngage()) << "the tap pressed the engage button";

  // The camera is checked first and the weapon only five seconds later, because the handover comes
  // after the climb.
  scene.harness.StepSeconds(1.7f);
  EXPECT_LT(scene.MainCameraDistanceTo(*director.towerCamera), 0.05f) << "the main camera is up the tower";
  EXPECT_FALSE(director.groundPlayer->activeInHierarchy()) << "the booth's hands are gone";
  scene.harness.StepSeconds(5.0f);
  EXPECT_TRUE(director.WeaponRoot->activeInHierarchy());
  EXPECT_TRUE(director.shootingUI->activeInHierarchy());
  // Compared with the gun's own clip size, so changing that size does not break the test.
  EXPECT_EQ(director.gun->bulletsLeft, director.gun->bulletsPerClip) << "handed over with a full clip";
  EXPECT_TRUE(director.zombiePoolManager->waveInProgress);
  for (engine::GameObject* section : director.barrierObjects) EXPECT_TRUE(section->activeInHierarchy());
}

TEST(DefenceInGameplayScene, coming_from_the_menu_through_the_loading_scene_a_finger_still_presses_engage) {
  content::SetProbeUrlsOverride({"http://127.0.0.1:9/"});  // the menu's connectivity check stays on this machine
  Harness harness;
  content::RegisterScenes(harness.engine().scenes());
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(content::kMenuScene));
  harness.Step();
  // The target is set before the loading scene starts, since that scene goes on to the level named
  // here.
  game::Loading::Level = content::kGameplayScene;
  engine::Scenes::LoadScene(content::kLoadingScene);
  // The wait ends after 1200 frames at most, so a load that never finishes fails the assertion
  // below instead of hanging the test.
  for (int frame = 0; frame < 20 * 60 && engine::Scenes::activeSceneName() != content::kGameplayScene; ++frame) {
    harness.Step();
  }
  ASSERT_EQ(engine::Scenes::activeSceneName(), content::kGameplayScene);
  harness.Step();
  auto* director = harness.world().FindObjectOfType<game::ZombieAttackManager>();
  ASSERT_NE(director, nullptr);
  // Offline here: the connectivity check's retry popup covers the screen until the player goes on without.
  harness.StepSeconds(2.5f);
  engine::GameObject* offline = harness.world().Find("PlayOfflineButton");
  ASSERT_NE(offline, nullptr);
  // The popup is dismissed only if it is showing; left open, it would cover the engage button and
  // take its tap.
  if (offline->activeInHierarchy()) {
    engine::Input::Scripted().Tap(3, offline->GetComponent<engine::ui::RectTransform>()->canvasRect().center());
    harness.Step(2);
  }
  director->TriggerZombieAttack();
  harness.StepSeconds(1.1f);
  ASSERT_TRUE(director->awaitingEngage());
  auto* engage = director->attackPopupUI->GetComponentInChildren<engine::ui::Button>();
  engine::Input::Scripted().Tap(3,
                                engage->gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect().center());
  harness.Step(2);
  EXPECT_FALSE(director->awaitingEngage()) << "the scene's event system took the tap";
  // The override is not tied to this test's harness, so it is cleared for the tests that follow.
  content::SetProbeUrlsOverride({});
}

TEST(DefenceInGameplayScene, the_built_in_player_engages_fights_the_wave_from_the_tower_and_returns_to_the_booth) {
  GameplayDefence scene;
  ASSERT_NE(scene.director, nullptr);
  // The hand is added first because the fighter is built with a reference to it. Each gets its own
  // set of fingers, one for pressing controls and one for the fight.
  auto& hand = scene.harness.engine().AddSystem<app::autoplay::AutoplayPlayer>(
      app::autoplay::MakePolicy(app::AutoplayPolicyKind::Oracle), app::autoplay::ScriptedFingers());
  auto& fighter = scene.harness.engine().AddSystem<app::autoplay::Fighter>(hand, app::autoplay::ScriptedFingers());
  game::ZombieAttackManager& director = *scene.director;

  director.TriggerZombieAttack();
  // A reference, not a copy, so the condition below sees the record appear and its outcome filled
  // in. The outcome stays empty until the wave is settled, hence both checks.
  const auto& attacks = game::AttackReport::Current().attacks;
  ASSERT_TRUE(scene.StepUntil([&] { return !attacks.empty() && !attacks.back().outcome.empty(); }, 240.0f))
      << "the wave was settled";
  const game::AttackRecord& record = attacks.back();
  EXPECT_EQ(record.outcome, "won");
  EXPECT_GT(record.zombies_spawned, 0);
  EXPECT_EQ(record.zombies_killed, record.zombies_spawned);
  // A kill needs at least one hit and a hit needs a shot, so the counts must be ordered: 12 kills
  // from 30 hits in 41 shots would pass.
  EXPECT_GE(record.hits, record.zombies_killed);
  EXPECT_GE(record.shots, record.hits);
  EXPECT_GT(record.barrier_lowest_health, 0.0f);
  EXPECT_GT(fighter.dragFrames(), 0u) << "it aimed by dragging";

  // The hand presses the zone-secured screen's "CONTINUE"; the return brings the booth back.
  ASSERT_TRUE(scene.StepUntil([&] { return !director.attackUnderway(); }, 20.0f));
  EXPECT_TRUE(director.groundPlayer->activeInHierarchy());
  EXPECT_FALSE(director.towerPlayer->activeInHierarchy());
  // The view must be back at the booth's camera, which undoes the climb checked in the first test.
  EXPECT_LT(scene.MainCameraDistanceTo(*director.FPSCamera), 0.05f);
}

}  // namespace
