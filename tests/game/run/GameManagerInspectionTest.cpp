// The inspection steps: the task list's bookkeeping, the worn backpack, and the tutorial's branches.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/game/run/RunFixture.h"

using engine::LogLevel;
using game::InfectionState;
using run_testing::RunYard;

namespace {

// The tests bring a survivor to the checkpoint, then call the controller's handlers as the buttons
// and tools would, and read its flags, counters and controls. Attacks are switched off in the
// constructor, before a wave can start. Tests that need a voice line, a worn backpack or the
// tutorial set up the steps of Inspect() themselves, since those things must be in place before
// the search.
struct Inspection : RunYard {
  Inspection() { NoAttacks(); }
  // A survivor at the checkpoint with `symptoms` visible symptoms, its backpack searched.
  bool Inspect(int symptoms) {
    // The case is given to the survivor standing at the checkpoint, so it has to wait for the
    // call, and it must be in place before the search. A failed step returns false and the later
    // ones are not tried.
    if (!StartWave() || !CallSurvivor()) return false;
    GiveCase(InfectionState::Quarantine, symptoms);
    return SearchBackpack();
  }
  // Whether the button can be pressed, which is separate from whether it is shown. The control
  // must carry a Button.
  bool Usable(engine::GameObject* control) const { return control->GetComponent<engine::ui::Button>()->interactable; }
};

}  // namespace

TEST(GameManagerInspection, the_symptom_task_completes_on_the_last_symptom_and_each_task_once) {
  Inspection run;
  ASSERT_TRUE(run.Inspect(3));
  EXPECT_EQ(run.gm->numberOfSymptoms, 3);
  run.gm->OnScannerButton();
  run.gm->OnSymptomRecorded();
  run.gm->OnSymptomRecorded();
  // Two of three symptoms leave the task open and the scanner usable; the third closes it.
  EXPECT_FALSE(run.gm->bodyScan);
  EXPECT_TRUE(run.Usable(run.gm->ScannerButton));
  run.gm->OnSymptomRecorded();
  EXPECT_TRUE(run.gm->bodyScan);
  EXPECT_EQ(run.gm->numberOftaskCompleted, 1);
  EXPECT_FALSE(run.Usable(run.gm->ScannerButton));
  EXPECT_TRUE(RunYard::Shown(run.gm->ScannerButtonDisabled));
  EXPECT_TRUE(RunYard::Shown(run.gm->CurrentTasks[0]));

  // Later results and choosing the scanner again change nothing.
  run.gm->OnSymptomRecorded();
  run.gm->OnScannerButton();
  run.gm->OnBPMRecorded();
  run.gm->OnBPMRecorded();
  // The fourth symptom, the second scanner press and the second pulse reading add nothing: one
  // task for the symptoms plus one for the pulse.
  EXPECT_EQ(run.gm->numberOftaskCompleted, 2);
  EXPECT_FALSE(RunYard::Shown(run.gm->DisButtonFrame));
  run.gm->OnTempRecorded();
  EXPECT_EQ(run.gm->numberOftaskCompleted, 3);
  EXPECT_TRUE(run.gm->heartScan && run.gm->TempScan);
  // The frame comes with the third task; with two done it was still hidden.
  EXPECT_TRUE(RunYard::Shown(run.gm->DisButtonFrame));
  EXPECT_FALSE(run.Usable(run.gm->HeartScannerButton) || run.Usable(run.gm->TempScannerButton));

  // The decision resets the tools and the list for the next survivor.
  run.gm->SendToQuarantine();
  EXPECT_EQ(run.gm->numberOftaskCompleted, 0);
  EXPECT_FALSE(run.gm->bodyScan || run.gm->heartScan || run.gm->TempScan);
  EXPECT_TRUE(run.Usable(run.gm->ScannerButton));
  EXPECT_FALSE(RunYard::Shown(run.gm->ScannerButtonDisabled));
}

TEST(GameManagerInspection,
     the_first_finished_task_and_each_replay_of_the_list_with_one_task_done_let_the_survivor_speak) {
  Inspection run;
  ASSERT_TRUE(run.StartWave() && run.CallSurvivor());
  engine::AudioSource& voice = run.GiveVoice(*run.queue->currentAtCheckpoint, game::VoiceCategory::NPC_Arrival);
  run.GiveCase(InfectionState::Quarantine, 1);
  ASSERT_TRUE(run.SearchBackpack());
  run.harness.StepSeconds(2.0f);  // the task list is up, with nothing done yet
  EXPECT_FALSE(voice.isPlaying());
  run.gm->OnBPMRecorded();
  EXPECT_TRUE(voice.isPlaying());
  // Silenced by hand, so that the next isPlaying() can come from the replay alone.
  voice.Stop();

  // The symptom chart hides the inspection; closing it replays the list, and with it the line.
  run.gm->OnSymptomsButton();
  EXPECT_FALSE(RunYard::Shown(run.gm->ScannerButton));
  EXPECT_FALSE(RunYard::Shown(run.gm->TaskList));
  run.gm->OnSymptomChartBack();
  EXPECT_TRUE(RunYard::Shown(run.gm->ScannerButton));
  // The line must wait at least a second after the chart closes and then start within the next 1.5
  // s.
  run.harness.StepSeconds(1.0f);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(run.StepUntil([&] { return voice.isPlaying(); }, 1.5f));
  EXPECT_TRUE(RunYard::Shown(run.gm->TaskList));
}

TEST(GameManagerInspection, a_survivor_without_symptoms_completes_the_symptom_task_when_the_scanner_is_chosen) {
  Inspection run;
  ASSERT_TRUE(run.Inspect(0));
  // With no symptom to record, the search alone must not complete the task; choosing the scanner
  // does.
  EXPECT_FALSE(run.gm->bodyScan);
  run.gm->OnScannerButton();
  EXPECT_TRUE(run.gm->bodyScan);
  EXPECT_EQ(run.gm->numberOftaskCompleted, 1);
}

TEST(GameManagerInspection, the_worn_backpack_is_found_at_any_depth_in_child_order_and_hidden_during_the_search) {
  Inspection run;
  engine::World& world = run.harness.world();
  engine::GameObject& root = world.CreateObject("Survivor");
  engine::GameObject& body = world.CreateObject("Body", &root.transform());
  world.CreateObject("Backpack_u", &body.transform());
  engine::GameObject& spine = world.CreateObject("Spine", &body.transform());
  engine::GameObject& deep = world.CreateObject("Backpack_u(Clone)", &spine.transform());
  world.CreateObject("Backpack_u(Clone)", &root.transform());
  // The search goes depth first and wants the exact name. Body's "Backpack_u" is passed over, and
  // the one under Spine is found before the root's own child, which is nearer but comes later in
  // child order.
  EXPECT_EQ(game::GameManager::FindChildByName(root, "Backpack_u(Clone)"), &deep);
  EXPECT_EQ(game::GameManager::FindChildByName(root, "Hat"), nullptr);

  ASSERT_TRUE(run.StartWave());
  ASSERT_TRUE(run.CallSurvivor());
  engine::GameObject& survivor = *run.queue->currentAtCheckpoint;
  engine::GameObject& chest = world.CreateObject("Chest", &survivor.transform());
  engine::GameObject& worn = world.CreateObject("Backpack_u(Clone)", &chest.transform());
  run.gm->OnBackpackButton();
  EXPECT_FALSE(worn.activeSelf());
  EXPECT_EQ(run.gm->CurrentNPC, &survivor);
  EXPECT_FALSE(run.harness.Logged(LogLevel::Warning, "Backpack_u not found in NPC's children."));

  // With the backpack taken off the survivor the same press finds none. The check before it shows
  // that the warning was not there already.
  worn.transform().SetParent(nullptr);
  run.gm->OnBackpackButton();
  EXPECT_TRUE(run.harness.Logged(LogLevel::Warning, "Backpack_u not found in NPC's children."));
}

TEST(GameManagerInspection, the_backpack_control_hides_when_pressed_and_does_nothing_with_nobody_at_the_checkpoint) {
  Inspection run;
  ASSERT_TRUE(run.StartWave());
  // Shown by hand, as nobody has been called who would bring it up.
  run.gm->BackpackButton->SetActive(true);
  run.gm->OnBackpackButton();
  EXPECT_FALSE(RunYard::Shown(run.gm->BackpackButton));
  EXPECT_FALSE(RunYard::Shown(run.gm->InspectionCam));
  EXPECT_EQ(run.gm->CurrentNPC, nullptr);
  EXPECT_EQ(run.LoggedPart(LogLevel::Warning, "Nobody is at the checkpoint"), 1u);

  ASSERT_TRUE(run.CallSurvivor());
  run.gm->OnBackpackButton();
  EXPECT_FALSE(RunYard::Shown(run.gm->BackpackButton));
  EXPECT_TRUE(RunYard::Shown(run.gm->InspectionCam));
  run.harness.StepSeconds(0.6f);
  EXPECT_TRUE(run.backpack->itemTapEnabled);
}

TEST(GameManagerInspection, the_tutorial_searches_without_a_roll_and_counts_no_symptom) {
  Inspection run;
  // Set before the wave starts, so that every later step takes the guided branch.
  run.gm->TutorialActivated = true;
  ASSERT_TRUE(run.StartWave());
  ASSERT_TRUE(run.CallSurvivor());
  run.GiveCase(InfectionState::Quarantine, 1);
  run.gm->OnBackpackButton();
  run.harness.StepSeconds(0.6f);
  run.gm->OnExaminBack();
  ASSERT_TRUE(run.StepUntil([&] { return RunYard::Shown(run.gm->SymptomsButton); }, 1.0f));
  // Waits past the point where the tools would have come, so a delayed roll or a late scanner
  // button would be seen.
  run.harness.StepSeconds(2.0f);
  EXPECT_TRUE(run.Rolls().empty());
  EXPECT_FALSE(RunYard::Shown(run.gm->ScannerButton));  // the guided run offers the tools one by one

  run.gm->OnSymptomRecorded();
  // The symptom is not counted and the task stays open, but the way to the zone menu opens all the
  // same.
  EXPECT_EQ(run.gm->numberOfSymptomsScanned, 0);
  EXPECT_FALSE(run.gm->bodyScan);
  EXPECT_TRUE(RunYard::Shown(run.gm->DistributionButton));
  EXPECT_TRUE(RunYard::Shown(run.gm->DisButtonFrame));
  EXPECT_TRUE(RunYard::Shown(run.gm->ScannerButtonDisabled));

  // Quarantine in the guided run: nothing is judged, and the next survivor is called by itself.
  run.gm->SendToQuarantine();
  // A different flag from bodyScan, which was still false above.
  EXPECT_TRUE(run.gm->BodyScanned);
  // The test does not call anyone here; the guided run has up to 30 s to bring the next survivor
  // itself.
  ASSERT_TRUE(run.StepUntil([&] { return run.queue->IsNPCAtCheckpoint(); }, 30.0f));
  EXPECT_TRUE(game::RunReport::Current().decisions.empty());
  EXPECT_FALSE(RunYard::Shown(run.gm->DecisionPopup));
  EXPECT_EQ(run.economy->EliminationCounts, 0);
}
