// The scanners' content: the hands, interface, controllers, tool selection and record/zone menu built
// and wired, then used on a real survivor template at the checkpoint: the visual scanner records a
// decal through the interface, the heart-rate and temperature scanners read the survivor, the record
// shows it all and a zone control picks its zone.

#include <gtest/gtest.h>

#include <set>

#include "content/inspection/DistributionMenu.h"
#include "content/inspection/Scanners.h"
#include "content/survivors/SurvivorTemplates.h"
#include "content/survivors/SymptomDecals.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "game/run/GameManager.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SurvivorFacing.h"
#include "game/survivors/SymptomDecal.h"
#include "tests/content/inspection/InspectionBooth.h"
#include "tests/support/Harness.h"

using testing_support::Harness;
using testing_support::InspectionBooth;

namespace {
// The booth with a harness of its own.
struct OwnBooth {
  Harness harness;
  InspectionBooth booth{harness};
};

TEST(ScannersContent, the_menu_has_a_named_panel_per_symptom_kind_and_three_band_icons_per_reading) {
  OwnBooth own;
  InspectionBooth& booth = own.booth;
  game::DistributionManager& record = *booth.menu.manager;
  ASSERT_EQ(record.symptomUIPrefabs.size(), static_cast<size_t>(content::kSymptomKindCount));
  for (int id = 0; id < content::kSymptomKindCount; ++id) {
    auto* name = record.symptomUIPrefabs[static_cast<size_t>(id)]->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), content::SymptomDataFor(id).symptomName);
  }
  std::set<const engine::ui::Sprite*> icons;
  for (auto* icon : record.BPMBandIcons) icons.insert(icon->GetComponent<engine::ui::Image>()->sprite.get());
  EXPECT_EQ(icons.size(), 3u);
  EXPECT_EQ(record.MainButtons.size(), 3u);
  EXPECT_EQ(record.prompts.size(), 3u);
  EXPECT_EQ(record.vitalSignScanners.size(), 2u);
  EXPECT_FALSE(booth.menu.menu->activeSelf());

  booth.menu.menu->SetActive(true);
  booth.menu.zoneButtons[1]->Press();
  EXPECT_EQ(record.SelectedId, 1);
  EXPECT_EQ(record.promptLabel->text(), content::ZonePrompts()[1]);
  EXPECT_TRUE(record.AcceptButton->activeSelf());
}

TEST(ScannersContent, the_visual_scanner_records_a_front_decal_of_the_survivor_through_its_interface) {
  OwnBooth own;
  InspectionBooth& booth = own.booth;
  game::SymptomDecal* decal = booth.ShowOneFrontDecal();
  ASSERT_NE(decal, nullptr);
  booth.scanners.tools->SelectMaskScanner();
  EXPECT_TRUE(booth.scanners.hands.models[0]->activeSelf());
  EXPECT_TRUE(booth.scanners.ui.reticleCircle->activeSelf());
  EXPECT_TRUE(booth.scanners.ui.zoomButton->gameObject().activeSelf());
  // The turn control turns the survivor a quarter through the run controller, and back.
  auto& facing = *booth.survivor->GetComponent<game::NPCController>();
  booth.scanners.ui.turnButton->Press();
  EXPECT_EQ(facing.npcOrientation, 270);
  booth.run->ResetNPC();
  EXPECT_EQ(facing.npcOrientation, 180);
  booth.Look(decal->transform().position());
  booth.harness.StepSeconds(1.0f);
  EXPECT_TRUE(booth.scanners.ui.alertPanel->activeSelf());
  EXPECT_EQ(booth.scanners.ui.alertText->text(), "Scanning");
  EXPECT_EQ(booth.scanners.ui.detectionLabel->text(), "SYMPTOM");
  EXPECT_TRUE(booth.scanners.ui.detectionIcon->activeSelf());
  // The zoom control eases the first-person view in.
  booth.scanners.ui.zoomButton->Press();
  booth.harness.StepSeconds(0.5f);
  EXPECT_LT(booth.view->lens.fieldOfView, 45.0f);
  EXPECT_TRUE(booth.scanners.ui.zoomOutIcon->activeSelf());

  booth.run->numberOfSymptoms = 1;
  booth.harness.StepSeconds(1.6f);
  EXPECT_TRUE(decal->isScanned);
  ASSERT_EQ(booth.menu.manager->recordedSymptoms.size(), 1u);
  EXPECT_EQ(booth.menu.manager->recordedSymptoms[0], decal->data);
  // The run controller counts it, completes the body scan and has the tools put away, zoomed out.
  EXPECT_EQ(booth.run->numberOfSymptomsScanned, 1);
  EXPECT_TRUE(booth.run->bodyScan);
  EXPECT_FALSE(booth.scanners.hands.hands->activeSelf());
  EXPECT_FALSE(booth.scanners.visual->isZoomedIn);
}

TEST(ScannersContent, the_vital_sign_scanners_read_the_survivor_into_the_record) {
  OwnBooth own;
  InspectionBooth& booth = own.booth;
  booth.symptoms().heartRate = 150;
  booth.symptoms().bodyTemperature = 41.5f;
  booth.LookAtChest();
  booth.scanners.tools->SelectHeartScanner();
  EXPECT_TRUE(booth.scanners.ui.reticleDot->activeSelf());
  booth.harness.StepSeconds(1.0f);
  EXPECT_EQ(booth.scanners.ui.heartRatePanel.status->text(), "Scanning");
  EXPECT_EQ(booth.scanners.ui.lockLabel->text(), "LOCKED");
  EXPECT_NE(booth.scanners.hands.heartScreen->GetFloat("_BeatStrength"), 0.0f);
  booth.harness.StepSeconds(1.1f);
  EXPECT_TRUE(booth.run->heartScan);
  EXPECT_FALSE(booth.scanners.hands.hands->activeSelf());  // the run controller put the tools away

  booth.scanners.tools->SelectTempScanner();
  booth.harness.StepSeconds(2.1f);
  EXPECT_TRUE(booth.run->TempScan);
  EXPECT_FLOAT_EQ(booth.menu.manager->BPMValue, 150.0f);
  EXPECT_FLOAT_EQ(booth.menu.manager->temperatureValue, 41.5f);

  booth.menu.menu->SetActive(true);
  booth.menu.manager->ShowRecordedSymptomsUI();
  EXPECT_EQ(booth.menu.heartRateValue->text(), "150.0");
  EXPECT_EQ(booth.menu.temperatureValue->text(), "41.5");
  EXPECT_EQ(booth.menu.manager->BPMBandLabel->text(), "QUARANTINE");
  EXPECT_EQ(booth.menu.manager->TempBandLabel->text(), "LIQUIDATION");
}

// A person reads the temperature by holding the dot on the forehead marker, so that aim must meet the
// survivor (the marker sits at the very top of the figure).
TEST(ScannersContent, the_thermometer_reads_with_the_aim_on_the_forehead_marker) {
  OwnBooth own;
  InspectionBooth& booth = own.booth;
  booth.symptoms().bodyTemperature = 38.2f;
  booth.scanners.tools->SelectTempScanner();
  auto* heart = booth.survivor->GetComponent<game::HeartController>();
  ASSERT_TRUE(heart && heart->Forehead && heart->Forehead->activeSelf());
  booth.Look(heart->Forehead->transform().position());
  booth.harness.StepSeconds(2.1f);
  EXPECT_TRUE(booth.run->TempScan);
  EXPECT_FLOAT_EQ(booth.menu.manager->temperatureValue, 38.2f);
}

}  // namespace
