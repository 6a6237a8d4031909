/*
 * Builds a tutorial with its popup, label, voice source and step buttons, then drives it as a
 * player would, by pressing buttons and stepping frames. Each step sets the label and either
 * offers the continue button, reveals one control or waits for its caller; a press reaches the
 * tutorial through the listeners the fixture binds, and the tutorial moves on only if that control
 * belongs to the current step. StartTutorial has to come before any advance when there are steps.
 * Passing the last step stores the TutorialDone setting, which the checks read back from the
 * settings rather than from the tutorial.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/frontend/TutorialManager.h"
#include "tests/engine/ui/UiFixture.h"

using engine::LogLevel;
using game::TutorialActionType;
using game::TutorialStep;
namespace ui = engine::ui;

namespace {

// A quarter second is exact in binary, so two frames add up to exactly the 0.5 s of the spoken
// clips.
constexpr float kQuarter = 0.25f;

// The tutorial's popup and its five step buttons on a canvas, each bound as the scene binds them: the
// continue button to OnContinueButton, the game controls to StepAdvanceFromCustomButton with themselves.
struct TutorialFixture {
  // Holds the world in which the objects behind the pointers below live, so those pointers are
  // good only as long as this member.
  ui_testing::UiFixture scene;
  game::TutorialManager* tutorial = nullptr;
  ui::Button* continueButton = nullptr;
  ui::Button* nextNPC = nullptr;
  ui::Button* backpack = nullptr;
  ui::Button* inspectionBack = nullptr;
  ui::Button* scanner = nullptr;
  engine::GameObject* inspectionCam = nullptr;
  int gameCalls = 0;  // the controls' own actions

  // Steps the frame in which the tutorial starts unless told not to.
  explicit TutorialFixture(std::vector<TutorialStep> steps, bool start = true) {
    // Its name turns up in the logged error about an empty step list, so the two have to change
    // together.
    engine::GameObject& object = scene.harness.world().CreateObject("Tutorial");
    tutorial = &object.AddComponent<game::TutorialManager>();
    tutorial->steps = std::move(steps);
    tutorial->tutorialPopup = &scene.Panel("Popup", {});
    tutorial->tutorialLabel = &scene.Element("Label", {}, tutorial->tutorialPopup).AddComponent<ui::Text>();
    tutorial->tutAudio = &object.AddComponent<engine::AudioSource>();
    // The source must stay silent by itself, so that a playing source means a step has started its
    // clip.
    tutorial->tutAudio->playOnAwake = false;
    inspectionCam = &scene.harness.world().CreateObject("InspectionCam");
    // Off from the start, so finding it on later shows that the inspection step switched it on.
    inspectionCam->SetActive(false);
    tutorial->InspectionCam = inspectionCam;

    continueButton = &scene.MakeButton("Continue", {}, tutorial->tutorialPopup);
    // The listener keeps the address of this fixture, so the fixture must stay where it was built;
    // a copy would have buttons that still drive the original.
    continueButton->onClick.AddListener([this] { tutorial->OnContinueButton(); });
    tutorial->continueButton = &continueButton->gameObject();
    nextNPC = &GameControl("NextNPC", tutorial->nextNPCButton);
    backpack = &GameControl("Backpack", tutorial->backpackButton);
    inspectionBack = &GameControl("InspectionBack", tutorial->inspectionBackButton);
    scanner = &GameControl("Scanner", tutorial->scannerButton);
    // Without this step the caller can reach StartTutorial before the component has had its first
    // frame.
    if (start) Step();
  }

  void Step(int frames = 1) { scene.harness.Step(frames, kQuarter); }
  bool shown(const ui::Button* button) const { return button->gameObject().activeSelf(); }
  bool popupShown() const { return tutorial->tutorialPopup->activeSelf(); }
  const std::string& label() const { return tutorial->tutorialLabel->text(); }
  // Asks the stored settings, not the tutorial, and is true for whatever value the key holds; the
  // value itself is checked where the guided steps end.
  bool done() const { return engine::Settings::HasKey("TutorialDone"); }
  bool isFinished() const { return tutorial->isFinished(); }

 private:
  // Takes the tutorial's field by reference and fills it with the new button's object, so the
  // tutorial and the fixture refer to the same control.
  ui::Button& GameControl(const char* name, engine::GameObject*& field) {
    ui::Button& button = scene.MakeButton(name, {});
    field = &button.gameObject();
    // The count goes up before the tutorial hears of the press, so gameCalls also counts presses
    // that the tutorial ignores.
    button.onClick.AddListener([this, &button] {
      ++gameCalls;
      tutorial->StepAdvanceFromCustomButton(button.gameObject());
    });
    return button;
  }
};

// Makes a step without a clip, so its button or control comes up at once with no voice to wait
// for.
TutorialStep Say(const char* text, TutorialActionType action = TutorialActionType::ShowContinueButton) {
  return {text, nullptr, action};
}

// At 1000 samples a second the length is easy to follow: 0.5 s gives 500 zero samples.
engine::AudioClipPtr Silence(float seconds) {
  return engine::AudioClip::Create("Line", std::vector<float>(static_cast<size_t>(seconds * 1000.0f)), 1000);
}

}  // namespace

// The fixture has stepped one frame and StartTutorial has not been called, so what is hidden here
// was hidden by the component's own start.
TEST(TutorialManager, starting_hides_the_popup_and_every_step_button) {
  TutorialFixture fixture({Say("Welcome")});
  EXPECT_FALSE(fixture.popupShown());
  for (const ui::Button* button :
       {fixture.continueButton, fixture.nextNPC, fixture.backpack, fixture.inspectionBack, fixture.scanner}) {
    EXPECT_FALSE(fixture.shown(button));
  }
}

// The component's first frame comes after StartTutorial here, so its start-up hiding must not
// close a popup that is already in use.
TEST(TutorialManager, a_tutorial_started_by_another_component_in_the_first_frame_stays_up) {
  TutorialFixture fixture({Say("Welcome")}, false);
  fixture.tutorial->StartTutorial();
  fixture.Step();
  EXPECT_TRUE(fixture.popupShown());
  EXPECT_TRUE(fixture.shown(fixture.continueButton));
}

TEST(TutorialManager, a_spoken_step_shows_its_way_on_only_when_its_clip_has_ended) {
  TutorialFixture fixture({{"Listen to the sergeant", Silence(0.5f), TutorialActionType::ShowContinueButton},
                           {"Quiet now", Silence(0.5f), TutorialActionType::ShowContinueButton}});
  fixture.tutorial->StartTutorial();
  EXPECT_TRUE(fixture.popupShown());
  EXPECT_EQ(fixture.label(), "Listen to the sergeant");
  EXPECT_TRUE(fixture.tutorial->tutAudio->isPlaying());
  fixture.continueButton->Press();  // not shown yet: nothing
  // At 0.25 s the clip is half played and the button is still hidden; the next frame reaches 0.5 s
  // and shows it.
  fixture.Step();
  EXPECT_FALSE(fixture.shown(fixture.continueButton));
  fixture.Step();  // 0.5 s
  EXPECT_TRUE(fixture.shown(fixture.continueButton));
  // Still the first step, so the early press was dropped and not kept for when the button
  // appeared.
  EXPECT_EQ(fixture.tutorial->currentStep, 0);

  // With the voice switched off the next step's way on comes at once.
  fixture.tutorial->playAudio = false;
  fixture.continueButton->Press();
  EXPECT_EQ(fixture.label(), "Quiet now");
  EXPECT_TRUE(fixture.shown(fixture.continueButton));
}

// Walks one step of each kind in order: continue, next NPC, inspection, scanner, and continue
// again. A step that reveals a control closes the popup but still sets the label, so the label
// tells which step is current even while the popup is hidden.
TEST(TutorialManager, the_guided_steps_reveal_each_control_and_the_last_one_stores_the_tutorial_as_done) {
  TutorialFixture fixture({Say("Welcome"), Say("Call the first survivor", TutorialActionType::ShowNextNPCButton),
                           Say("Look closer", TutorialActionType::ShowInspectionButton),
                           Say("Now scan", TutorialActionType::ShowScannerButton), Say("Well done")});
  fixture.tutorial->StartTutorial();
  fixture.continueButton->Press();
  EXPECT_EQ(fixture.label(), "Call the first survivor");
  EXPECT_FALSE(fixture.popupShown());
  EXPECT_TRUE(fixture.shown(fixture.nextNPC));

  fixture.nextNPC->Press();
  // One press does both jobs: the control's own action runs and the tutorial moves to the next
  // step.
  EXPECT_EQ(fixture.gameCalls, 1);
  EXPECT_EQ(fixture.label(), "Look closer");
  EXPECT_TRUE(fixture.inspectionCam->activeSelf());
  EXPECT_FALSE(fixture.popupShown());
  EXPECT_TRUE(fixture.shown(fixture.inspectionBack));
  EXPECT_FALSE(fixture.shown(fixture.nextNPC));

  fixture.inspectionBack->Press();
  EXPECT_EQ(fixture.label(), "Now scan");
  // Leaving the inspection step has to undo what it switched on, both the camera and its back
  // button.
  EXPECT_FALSE(fixture.inspectionCam->activeSelf());
  EXPECT_FALSE(fixture.shown(fixture.inspectionBack));
  EXPECT_TRUE(fixture.shown(fixture.scanner));

  fixture.scanner->Press();
  EXPECT_EQ(fixture.label(), "Well done");
  EXPECT_TRUE(fixture.popupShown());  // shown again after the actions that closed it
  // The last step being on screen is not enough; the setting is stored when that step is left.
  EXPECT_FALSE(fixture.done());

  fixture.continueButton->Press();
  EXPECT_TRUE(fixture.isFinished());
  EXPECT_FALSE(fixture.popupShown());
  EXPECT_TRUE(fixture.scene.harness.Logged(LogLevel::Info, "Tutorial Finished."));
  EXPECT_EQ(engine::Settings::GetInt("TutorialDone"), 1);
  // On disk at once: a second store on the same file already has it.
  engine::SettingsStore onDisk(fixture.scene.harness.dataDirectory() / "settings.db");
  EXPECT_EQ(onDisk.GetInt("TutorialDone"), 1);

  fixture.tutorial->AdvanceStep();  // nothing lies past the end
  // The count stays at one, so an advance after the end does not finish the tutorial a second
  // time.
  EXPECT_EQ(fixture.scene.harness.LoggedCount(LogLevel::Info, "Tutorial Finished."), 1u);
}

// Three calls arrive that do not belong to the current step: another control's press, a continue
// while that button is hidden, and a repeat of a control whose step has passed. The step index
// must hold through all of them.
TEST(TutorialManager, a_control_pressed_outside_its_own_step_moves_nothing_on) {
  TutorialFixture fixture({Say("Open the backpack", TutorialActionType::ShowBackpackButton), Say("Good")});
  fixture.tutorial->StartTutorial();
  // The game shows its next-survivor control on its own; pressing it does the game's work only.
  fixture.nextNPC->gameObject().SetActive(true);
  fixture.nextNPC->Press();
  fixture.nextNPC->Press();
  EXPECT_EQ(fixture.gameCalls, 2);
  // A stale continue binding fires while the continue button is hidden.
  fixture.tutorial->OnContinueButton();
  EXPECT_EQ(fixture.tutorial->currentStep, 0);
  EXPECT_EQ(fixture.label(), "Open the backpack");
  EXPECT_TRUE(fixture.shown(fixture.backpack));

  fixture.backpack->Press();
  EXPECT_EQ(fixture.tutorial->currentStep, 1);
  // The first press moved to step 1, which waits for the continue button, so the same control no
  // longer matches and the index stays at 1.
  fixture.tutorial->StepAdvanceFromCustomButton(fixture.backpack->gameObject());  // a second tap, late
  EXPECT_EQ(fixture.tutorial->currentStep, 1);
  EXPECT_EQ(fixture.label(), "Good");
}

// A step that cannot show its control would leave the player stuck, so it falls back to the
// continue button, keeps the popup open and logs why.
TEST(TutorialManager, a_step_whose_control_is_missing_offers_the_continue_button_instead) {
  struct Case {
    const char* what;
    TutorialActionType action;
    const char* logged;
  };
  const Case cases[] = {
      {"an unset control", TutorialActionType::ShowBackpackButton,
       "[TutorialManager] Step 0 reveals backpackButton, which is not set; showing the continue button"},
      {"an unknown action", static_cast<TutorialActionType>(9),
       "[TutorialManager] Step 0 has unknown action 9; showing the continue button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialFixture fixture({Say("Stuck?", c.action), Say("Not stuck")});
    // Cleared for both cases, though it matters only to the first; the unknown action names no
    // control at all.
    fixture.tutorial->backpackButton = nullptr;
    fixture.tutorial->StartTutorial();
    EXPECT_TRUE(fixture.popupShown());
    EXPECT_TRUE(fixture.shown(fixture.continueButton));
    // An unset control is logged as an error and an unknown action as a warning, so the level is
    // chosen along with the text.
    EXPECT_TRUE(fixture.scene.harness.Logged(
        c.action == TutorialActionType::ShowBackpackButton ? LogLevel::Error : LogLevel::Warning, c.logged));
    fixture.continueButton->Press();
    EXPECT_EQ(fixture.label(), "Not stuck");
  }
}

TEST(TutorialManager, a_step_without_action_waits_for_its_caller) {
  TutorialFixture fixture({Say("Watch the gate", TutorialActionType::None), Say("Next")});
  fixture.tutorial->AdvanceStep();  // before the start: ignored, no step is skipped
  fixture.tutorial->StartTutorial();
  // Twenty frames are 5 s, long enough to show that no button turns up by itself.
  fixture.Step(20);
  EXPECT_TRUE(fixture.popupShown());
  EXPECT_FALSE(fixture.shown(fixture.continueButton));
  // The continue button is hidden, so this call is ignored; AdvanceStep is the way past such a
  // step.
  fixture.tutorial->OnContinueButton();
  EXPECT_EQ(fixture.tutorial->currentStep, 0);
  fixture.tutorial->AdvanceStep();
  EXPECT_EQ(fixture.label(), "Next");
}

// With no steps StartTutorial logs an error and leaves the setting unstored, yet a bare
// AdvanceStep finishes the tutorial. This differs from a list with steps, where an advance before
// the start is ignored.
TEST(TutorialManager, an_empty_step_list_cannot_start_and_finishes_at_the_first_advance) {
  TutorialFixture fixture({});
  fixture.tutorial->StartTutorial();
  EXPECT_TRUE(fixture.scene.harness.Logged(LogLevel::Error, "[TutorialManager] 'Tutorial' has no steps to start"));
  EXPECT_FALSE(fixture.popupShown());
  EXPECT_FALSE(fixture.done());
  fixture.tutorial->AdvanceStep();
  EXPECT_TRUE(fixture.isFinished());
  EXPECT_TRUE(fixture.done());
}
