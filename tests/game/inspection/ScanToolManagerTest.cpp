// Tool selection: which model, reticle, controller, button and survivor marker each tool shows, the
// buttons of finished scans, and putting the tools away.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/inspection/ScanToolManager.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "game/run/GameManager.h"
#include "tests/game/inspection/ScannerFixture.h"

using game::ScanToolManager;

namespace {

// Checks what switching between the three inspection tools turns on and off. The bench adds the
// tool controllers to the player of a checkpoint that already has a survivor, and wires one tool
// manager to them, to the queue and to the run. Tools keep one order throughout, visual, heart,
// temperature, and the helpers turn each group of flags into a string in that order, so "010"
// means the heart scanner alone. Selecting and putting away act within the call, so the tests
// check results without stepping the world.
struct ToolBench : testing_support::ScannerCheckpoint {
  ScanToolManager* tools = nullptr;
  game::ScannerMaskController* mask = nullptr;
  game::ScannerSineWaveController* heart = nullptr;
  game::ScannerTemperatureController* temperature = nullptr;
  game::GameManager* run = nullptr;

  ToolBench() {
    engine::World& world = harness.world();
    world.BeginBuild();
    // The manager is given the player rather than the controllers; these pointers are kept so the
    // tests can read their flags.
    mask = &player->AddComponent<game::ScannerMaskController>();
    heart = &player->AddComponent<game::ScannerSineWaveController>();
    temperature = &player->AddComponent<game::ScannerTemperatureController>();
    run = &world.CreateObject("Run").AddComponent<game::GameManager>();
    run->SetEnabled(false);  // its completion flags and its turning the survivor back are used here
    // The run and the tool manager share one queue, so both deal with the same survivor at the
    // checkpoint.
    run->npcQueueManager = line;
    tools = &world.CreateObject("Tools").AddComponent<ScanToolManager>();
    tools->Player = player;
    tools->npcQueueManager = line;
    tools->gameManager = run;
    tools->Hands = &world.CreateObject("Hands");
    for (int tool = 0; tool < 3; ++tool) {
      // The models hang under Hands, yet the tests check the two separately, since putting the
      // tools away switches off both.
      tools->Scanners.push_back(&world.CreateObject("Model" + std::to_string(tool), &tools->Hands->transform()));
      tools->ScannerButtons.push_back(
          &world.CreateObject("Button" + std::to_string(tool)).AddComponent<engine::ui::Button>());
      tools->ButtonSelected.push_back(&world.CreateObject("Selected" + std::to_string(tool)));
    }
    tools->ZoomButton = &world.CreateObject("Zoom");
    tools->RotateButton = &world.CreateObject("Rotate");
    tools->ReticleDot = &world.CreateObject("Dot");
    tools->ReticleCircle = &world.CreateObject("Circle");
    world.EndBuild();
    harness.Step();
  }

  // Which of three objects show, as a string of 0s and 1s in index order.
  static std::string Shown(const std::vector<engine::GameObject*>& objects) {
    std::string shown;
    for (auto* object : objects) shown += object->activeSelf() ? '1' : '0';
    return shown;
  }
  std::string Usable() const {
    std::string usable;
    for (auto* button : tools->ScannerButtons) usable += button->interactable ? '1' : '0';
    return usable;
  }
  std::string Active() const {
    // Written in the order of the tool lists, so the result can be compared directly with the
    // strings for models and buttons.
    return std::string{mask->scannerActive ? '1' : '0', heart->scannerActive ? '1' : '0',
                       temperature->scannerActive ? '1' : '0'};
  }
};

TEST(ScanToolManager, each_tool_shows_its_model_reticle_controller_button_and_marker) {
  ToolBench bench;
  struct Case {
    void (ScanToolManager::*select)();
    const char* shown;
    bool circle, zoomAndTurn, heartMarker, foreheadMarker;
  };
  // All rows run on one bench in turn, so each selection must also undo what the one before it
  // showed.
  const Case cases[] = {
      {&ScanToolManager::SelectMaskScanner, "100", true, true, false, false},
      {&ScanToolManager::SelectHeartScanner, "010", false, false, true, false},
      {&ScanToolManager::SelectTempScanner, "001", false, false, false, true},
  };
  for (const Case& c : cases) {
    (bench.tools->*c.select)();
    EXPECT_EQ(ToolBench::Shown(bench.tools->Scanners), c.shown);
    EXPECT_EQ(bench.Active(), c.shown);
    EXPECT_EQ(ToolBench::Shown(bench.tools->ButtonSelected), c.shown);
    std::string usable = c.shown;
    // The selected tool's button is the one that cannot be pressed, so the expected string is the
    // reverse: "100" becomes "011".
    for (char& flag : usable) flag = flag == '1' ? '0' : '1';
    EXPECT_EQ(bench.Usable(), usable);
    EXPECT_TRUE(bench.tools->Hands->activeSelf());
    EXPECT_EQ(bench.tools->ReticleCircle->activeSelf(), c.circle);
    EXPECT_EQ(bench.tools->ReticleDot->activeSelf(), !c.circle);
    EXPECT_EQ(bench.tools->ZoomButton->activeSelf(), c.zoomAndTurn);
    EXPECT_EQ(bench.tools->RotateButton->activeSelf(), c.zoomAndTurn);
    EXPECT_EQ(bench.inspected.markers->Heart->activeSelf(), c.heartMarker);
    EXPECT_EQ(bench.inspected.markers->Forehead->activeSelf(), c.foreheadMarker);
  }
  bench.tools->SelectMaskScanner();
  // Selecting the visual scanner also hands it the controller of the survivor now at the
  // checkpoint.
  EXPECT_EQ(bench.mask->npcController, bench.inspected.controller);
}

TEST(ScanToolManager, the_heart_scanner_zooms_out_turns_the_survivor_back_and_with_nobody_there_still_switches) {
  ToolBench bench;
  bench.tools->SelectMaskScanner();
  bench.mask->ToggleZoom();
  // One turn takes the survivor from 180 to 270; selecting the heart scanner must bring back 180.
  bench.inspected.controller->RotateNPC();
  bench.tools->SelectMaskScanner();  // the visual scanner keeps the turned survivor as it is
  EXPECT_EQ(bench.inspected.controller->npcOrientation, 270);
  bench.tools->SelectHeartScanner();
  EXPECT_FALSE(bench.mask->isZoomedIn);
  EXPECT_EQ(bench.inspected.controller->npcOrientation, 180);

  // Empties the checkpoint while the survivor object lives on, so its marker can still be read:
  // the tool switches and the marker stays off.
  bench.line->currentAtCheckpoint = nullptr;
  bench.tools->SelectTempScanner();
  EXPECT_EQ(bench.Active(), "001");
  EXPECT_FALSE(bench.inspected.markers->Forehead->activeSelf());
}

TEST(ScanToolManager, a_finished_scans_button_stays_unusable_and_unmarked) {
  ToolBench bench;
  bench.tools->SelectMaskScanner();
  bench.tools->ScannerButtons[0]->SetInteractable(false);
  // This flag records that the visual scan is done. Putting the tools away normally makes all
  // three buttons usable again, so without it the first button would come back.
  bench.run->bodyScan = true;
  bench.tools->DeselectScanner();
  bench.tools->SelectHeartScanner();
  // The first button is off because its scan is finished, the second because it is selected.
  EXPECT_EQ(bench.Usable(), "001");
  EXPECT_EQ(ToolBench::Shown(bench.tools->ButtonSelected), "010");
  bench.tools->SelectTempScanner();
  // The heart scan is not finished, so its button becomes usable again once another tool is
  // chosen, while the first stays off.
  EXPECT_EQ(bench.Usable(), "010");
  EXPECT_EQ(ToolBench::Shown(bench.tools->ButtonSelected), "001");
}

TEST(ScanToolManager, putting_the_tools_away_keeps_the_forehead_marker) {
  ToolBench bench;
  bench.tools->SelectTempScanner();
  bench.tools->DeselectScanner();
  EXPECT_EQ(bench.Active(), "000");
  EXPECT_EQ(ToolBench::Shown(bench.tools->Scanners), "000");
  EXPECT_EQ(ToolBench::Shown(bench.tools->ButtonSelected), "000");
  // No scan is marked finished on this bench, so all three buttons come back.
  EXPECT_EQ(bench.Usable(), "111");
  EXPECT_FALSE(bench.tools->Hands->activeSelf());
  EXPECT_FALSE(bench.tools->ReticleDot->activeSelf());
  EXPECT_FALSE(bench.tools->ReticleCircle->activeSelf());
  EXPECT_FALSE(bench.tools->ZoomButton->activeSelf());
  EXPECT_TRUE(bench.inspected.markers->Forehead->activeSelf());

  bench.tools->SelectHeartScanner();
  bench.tools->DeselectScanner();
  // Unlike the forehead marker, the heart marker goes away with its tool.
  EXPECT_FALSE(bench.inspected.markers->Heart->activeSelf());
}

}  // namespace
