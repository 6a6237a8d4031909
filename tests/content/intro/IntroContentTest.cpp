// The intro's and the tutorial's content built beside the checkpoint: every reference the run
// controller needs is there, the panels' buttons reach its handlers, and the soldiers' two flags
// visibly move them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "content/intro/IntroContent.h"
#include "content/world/CheckpointWorld.h"
#include "engine/animation/Animator.h"
#include "engine/camera/TrackCarrier.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/defence/CutsceneZombieController.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/SubtitleTrack.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// Gives each test below the checkpoint, the intro and a disabled run controller in one world. The
// harness is only borrowed during construction, but the objects live in its world, so a test
// declares the harness before the scene and keeps both to its end.
struct IntroScene {
  explicit IntroScene(Harness& harness) {
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& root = world.CreateObject("NewGameplay");
    const content::CheckpointWorld places = content::BuildCheckpointWorld(world, &root.transform());
    run = &world.CreateObject("GameManager", &root.transform()).AddComponent<game::GameManager>();
    run->SetEnabled(false);  // no start sequence: the test presses and flags things itself
    // The order matters: the intro is placed with the checkpoint's places and built against the
    // existing run controller, and WireInto then fills the controller's fields that the tests
    // read. Nearly every check goes through those fields rather than through the intro itself.
    intro = content::BuildIntroContent(world, &root.transform(), places, *run);
    intro.WireInto(*run);
    world.EndBuild();
    harness.Step();
  }
  // Points into the harness's world and does not own the controller.
  game::GameManager* run = nullptr;
  content::IntroContent intro;
};

// Searches depth first: a child is compared before its own descendants, and a whole branch is
// finished before the next sibling is tried. With duplicate names the first in that order wins.
// The parent's own name is not compared, and no match gives nullptr.
engine::Transform* FindBone(engine::Transform& parent, std::string_view name) {
  for (engine::Transform* child : parent.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindBone(*child, name)) return found;
  }
  return nullptr;
}

// Accepts only a virtual camera object that is itself switched off, so a view left active by the
// build fails just like a missing one. Null gives false, which lets callers pass unchecked fields.
bool IsView(const engine::GameObject* object) {
  return object && object->GetComponent<engine::VirtualCamera>() && !object->activeSelf();
}

}  // namespace

TEST(IntroContent, builds_every_reference_of_the_start_sequences_hidden_until_they_show_it) {
  Harness harness;
  IntroScene scene(harness);
  const content::IntroContent& intro = scene.intro;
  const game::GameManager& run = *scene.run;

  ASSERT_NE(run.Soldier01, nullptr);
  ASSERT_NE(run.Soldier02, nullptr);
  // Unlike the zombies, panels and views below, the soldiers stand in the scene from the start.
  EXPECT_TRUE(run.Soldier01->gameObject().activeSelf());
  EXPECT_NE(run.SoldierWeapon, nullptr);
  EXPECT_NE(run.SoldierPoint01, nullptr);
  EXPECT_NE(run.SoldierPoint02, nullptr);
  EXPECT_TRUE(IsView(run.SoldierCam));
  EXPECT_TRUE(IsView(run.HeliDollyCart));
  // The carrier must sit on the same object as the view, so that moving along the track moves the
  // camera. Without a track or a positive speed the shot would stand still.
  const auto* carrier = run.HeliDollyCart->GetComponent<engine::TrackCarrier>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_NE(carrier->track, nullptr);
  EXPECT_GT(carrier->speed, 0.0f);

  ASSERT_NE(run.GameLogo, nullptr);
  // The logo is hidden by its group's alpha, not by switching the object off as the black bars
  // are.
  EXPECT_EQ(run.GameLogo->canvasGroup->alpha(), 0.0f);
  ASSERT_EQ(run.BlackBars.size(), 2u);
  for (const engine::GameObject* bar : run.BlackBars) EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(run.DynamicLight.empty());

  ASSERT_NE(run.IntroAudio, nullptr);
  ASSERT_NE(run.ShootingIntroAudio, nullptr);

  ASSERT_EQ(run.DyingZombie.size(), 2u);
  for (game::CutsceneZombieController* zombie : run.DyingZombie) {
    ASSERT_NE(zombie, nullptr);
    // The dying zombies must also be in the full cutscene list, so the loop after this one covers
    // them when it checks that the zombies start hidden.
    EXPECT_NE(std::find(run.CutSceneZombies.begin(), run.CutSceneZombies.end(), &zombie->gameObject()),
              run.CutSceneZombies.end());
  }
  for (const engine::GameObject* zombie : run.CutSceneZombies) EXPECT_FALSE(zombie->activeSelf());
  ASSERT_EQ(run.ZombieCutSceneCam.size(), 2u);
  for (const engine::GameObject* view : run.ZombieCutSceneCam) EXPECT_TRUE(IsView(view));

  ASSERT_EQ(run.TutorialPopup.size(), static_cast<size_t>(content::kTutorialPanelCount));
  for (const engine::GameObject* panel : run.TutorialPopup) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
  }
  ASSERT_NE(run.ContinueButton, nullptr);
  EXPECT_TRUE(run.ContinueButton->transform().IsChildOf(run.TutorialPopup[content::kWelcomePanel]->transform()));
  ASSERT_NE(run.TutorialTitle, nullptr);
  EXPECT_FALSE(run.TutorialTitle->activeSelf());
  EXPECT_EQ(intro.cutsceneProps.size(), 1u);
  // Read last, so the captured lines include the whole build and the scene's first step.
  const auto& lines = engine::LogCapture::Lines();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
    return line.level != engine::LogLevel::Info;
  })) << "building the intro logged a warning or an error";
}

TEST(IntroContent, the_welcome_and_closing_buttons_reach_the_run_controller) {
  Harness harness;
  IntroScene scene(harness);
  game::GameManager& run = *scene.run;
  engine::GameObject& welcome = *run.TutorialPopup[content::kWelcomePanel];
  // The panel and its button start hidden, so both are shown first; otherwise the checks after the
  // press would pass even if no handler ran.
  welcome.SetActive(true);
  run.ContinueButton->SetActive(true);
  run.ContinueButton->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(welcome.activeSelf());
  EXPECT_FALSE(run.ContinueButton->activeSelf());

  engine::GameObject& closing = *run.TutorialPopup[content::kClosingPanel];
  closing.SetActive(true);
  engine::Transform* button = closing.transform().Find("Button");
  ASSERT_NE(button, nullptr);
  button->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(closing.activeSelf());
  harness.StepSeconds(0.6f);
  EXPECT_TRUE(engine::Settings::HasKey("TutorialDone"));  // the tutorial's end has begun
}

// A finger on each panel's button, not a call: the panel's card lets touches through, its button takes them.
TEST(IntroContent, every_tutorial_panel_closes_with_a_tap_on_its_button) {
  Harness harness;
  IntroScene scene(harness);
  harness.world().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  for (engine::GameObject* panel : scene.run->TutorialPopup) {
    SCOPED_TRACE(panel->name());
    panel->SetActive(true);
    // Gives the panel one frame on screen before its button's rectangle is read.
    harness.Step();
    engine::Transform* button = panel->transform().Find("Button");
    ASSERT_NE(button, nullptr);
    // The centre is in canvas coordinates and goes to the touch input unchanged, so the test
    // relies on the two spaces matching.
    const engine::Vector2 at = button->gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect().center();
    // Press and release share finger 0 and one point but fall in separate steps, so the interface
    // sees a touch begin in one frame and end in a later one.
    engine::Input::Scripted().TouchBegan(0, at);
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, at);
    harness.Step();
    EXPECT_FALSE(panel->activeSelf());
    // Also hides a panel whose tap failed, so it cannot cover the next panel's button and spread
    // the failure.
    panel->SetActive(false);
  }
}

TEST(IntroContent, talking_and_moving_right_visibly_move_the_soldiers_and_stop_when_cleared) {
  Harness harness;
  IntroScene scene(harness);
  engine::Animator& talker = *scene.run->Soldier01;
  engine::Animator& stepper = *scene.run->Soldier02;
  engine::Transform* arm = FindBone(talker.transform(), "RightUpperArm");
  engine::Transform* hips = FindBone(stepper.transform(), "Hips");
  ASSERT_NE(arm, nullptr);
  ASSERT_NE(hips, nullptr);
  harness.StepSeconds(0.5f);
  // The rest pose is copied after half a second of idling, so later differences come from the
  // flags and not from the animator starting up.
  const engine::Quaternion armAtRest = arm->localRotation();
  const engine::Vector3 hipsAtRest = hips->localPosition();

  talker.SetBool("Talking", true);
  stepper.SetBool("MoveRight", true);
  harness.StepSeconds(1.2f);  // half way through the step aside
  // Measures how far the arm's up axis has swung. A twist about that axis counts as 0 degrees,
  // while lifting the arm by 30 passes the limit of 25.
  EXPECT_GT(engine::Angle(armAtRest * engine::kUp, arm->localRotation() * engine::kUp), 25.0f);
  EXPECT_GT(glm::length(hips->localPosition() - hipsAtRest), 0.2f);

  talker.SetBool("Talking", false);
  stepper.SetBool("MoveRight", false);
  harness.StepSeconds(1.0f);
  // The limits for returning are far below those for moving, 5 against 25 degrees and 0.05 against
  // 0.2 in distance, so a half-finished return fails while a slight remaining sway is allowed.
  EXPECT_LT(engine::Angle(armAtRest * engine::kUp, arm->localRotation() * engine::kUp), 5.0f);
  EXPECT_LT(glm::length(hips->localPosition() - hipsAtRest), 0.05f);
}

TEST(IntroContent, speaks_the_clips_of_the_intro_this_run_plays_each_with_its_subtitle_track) {
  struct Case {
    game::GameplayMode mode;
    const char* storedKey;  // or nullptr
    size_t scanningClips;
    size_t shootingClips;
  };
  // Each mode fills only its own lists, and a stored key for that mode leaves them empty: scanning
  // gives 5 clips without "ScanningIntro" and 0 with it.
  const Case cases[] = {
      {game::GameplayMode::Scanning, nullptr, 5, 0},
      {game::GameplayMode::Scanning, "ScanningIntro", 0, 0},
      {game::GameplayMode::Shooting, nullptr, 0, 2},
      {game::GameplayMode::Shooting, "Shooting", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode == game::GameplayMode::Scanning ? "scanning" : "shooting") + " with " +
                 (c.storedKey ? c.storedKey : "no key"));
    Harness harness;
    // The mode and the key must be set before the scene is built, because the clips are chosen
    // during the build.
    game::GameModeManager::SelectedMode = c.mode;
    if (c.storedKey) engine::Settings::SetString(c.storedKey, "Done");
    IntroScene scene(harness);
    const game::GameManager& run = *scene.run;
    ASSERT_EQ(run.IntroClips.size(), c.scanningClips);
    ASSERT_EQ(run.IntroSubs.size(), c.scanningClips);
    ASSERT_EQ(run.ShootingIntroClips.size(), c.shootingClips);
    ASSERT_EQ(run.ShootingIntroSubs.size(), c.shootingClips);
    // A failed assertion in here leaves only the lambda, so the remaining clips of the case are
    // still checked.
    const auto expectSpoken = [](const engine::AudioClipPtr& clip, const game::SubtitleTrack* track) {
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->length(), 1.0f);
      ASSERT_NE(track, nullptr);
      ASSERT_FALSE(track->lines.empty());
      // Taking the last line as the latest to end relies on the track being in time order. A clip
      // of 4 seconds allows an end up to 4.05.
      EXPECT_LE(track->lines.back().endTime, clip->length() + 0.05f);  // each line is over by the clip's end
    };
    for (size_t i = 0; i < c.scanningClips; ++i) expectSpoken(run.IntroClips[i], run.IntroSubs[i]);
    for (size_t i = 0; i < c.shootingClips; ++i) expectSpoken(run.ShootingIntroClips[i], run.ShootingIntroSubs[i]);
  }
  // The mode is static and outlives each harness. The last case sets Shooting, so Scanning is put
  // back for tests that run later in the same process.
  game::GameModeManager::SelectedMode = game::GameplayMode::Scanning;
}
