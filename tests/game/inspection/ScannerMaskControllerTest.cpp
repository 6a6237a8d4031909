// The visual scanner against real colliders: which side may be scanned at each facing, the fill and
// its texts and hum, recording into the record once, decals of survivors not inspected, the ring's
// published radius and the zoom; and the clothing mask's point on the survivor.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerRaycastWorldMask.h"
#include "tests/game/inspection/ScannerFixture.h"

using game::ScannerMaskController;
using game::SymptomSide;
using testing_support::ScannerCheckpoint;

namespace {

// Puts a visual scanner on the checkpoint's player and checks what it does frame by frame. The
// constructor wires it in a second build, after the base has built the scene and stepped it once.
// A test then sets a facing or moves the aim, steps the harness, and reads the outcome from the
// panels, the hum, the log, the record and the global shader values. The fill starts from zero at
// the test's first step, so an extra step before it shifts the frame arithmetic. The clothing
// mask's test at the end uses the bare checkpoint instead.
struct MaskScanner : ScannerCheckpoint {
  ScannerMaskController* scanner = nullptr;
  testing_support::ProgressPanel alert;
  engine::GameObject* filler = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::GameObject* turnHint = nullptr;
  engine::AudioSource* hum = nullptr;
  engine::VirtualCamera* view = nullptr;

  MaskScanner() {
    engine::World& world = harness.world();
    world.BeginBuild();
    scanner = &player->AddComponent<ScannerMaskController>();
    scanner->rayOrigin = aim;
    scanner->scannerOrigin = aim;
    scanner->target = &inspected.root->transform();
    scanner->npcLayerMask = survivorMask();
    scanner->symptomLayerMask = symptomMask();
    scanner->distributionManager = record;
    scanner->npcController = inspected.controller;
    scanner->scanCircle = &world.CreateObject("Ring").AddComponent<engine::ui::RectTransform>();
    scanner->scanCircle->SetSizeDelta({150.0f, 150.0f});
    // MakePanel hands the panel over inactive, so an alert root found active after stepping is the
    // scanner's doing.
    alert = MakePanel("Alert");
    scanner->symptomAlertUI = alert.root;
    scanner->symptomAlertText = alert.status;
    filler = &world.CreateObject("Filler");
    fillImage = &world.CreateObject("FillBar", &filler->transform()).AddComponent<engine::ui::Image>();
    scanner->symptomFillerUI = filler;
    scanner->symptomFillImage = fillImage;
    turnHint = &world.CreateObject("TurnHint");
    scanner->turnAroundTooltipUI = turnHint;
    hum = &world.CreateObject("Hum").AddComponent<engine::AudioSource>();
    hum->playOnAwake = false;
    // 1000 samples at 1000 a second make a one-second clip; looping carries it through the rest of
    // the fill, about 2.55 s from the 0.15 mark to the end.
    hum->loop = true;
    hum->clip = engine::AudioClip::Create("ScannerHum", std::vector<float>(1000, 0.1f), 1000);
    scanner->scannerLoopAudio = hum;
    world.EndBuild();  // its first update comes with the test's first step
  }

  // Reads the text whether or not the panel is shown, so visibility needs its own check on
  // alert.root.
  const std::string& status() const { return alert.status->text(); }
};

TEST(ScannerMaskController, only_the_side_facing_the_player_may_be_scanned) {
  MaskScanner checkpoint;
  game::SymptomDecal& decal = *checkpoint.inspected.decals[0];
  struct Case {
    int facing;
    SymptomSide scannable;
  };
  // One scannable side for each facing. The loops try all four sides at each, 16 checks, so a side
  // must be allowed at its own facing and refused at the other three.
  const Case cases[] = {
      {180, SymptomSide::Front}, {0, SymptomSide::Back}, {90, SymptomSide::Right}, {270, SymptomSide::Left}};
  const SymptomSide sides[] = {SymptomSide::Front, SymptomSide::Back, SymptomSide::Left, SymptomSide::Right};
  for (const Case& c : cases) {
    // Set straight on the controller with no step in between, so IsScanAllowed has to judge by the
    // value as it stands at the call.
    checkpoint.inspected.controller->npcOrientation = c.facing;
    for (SymptomSide side : sides) {
      decal.side = side;
      EXPECT_EQ(checkpoint.scanner->IsScanAllowed(&decal), side == c.scannable) << c.facing;
    }
  }
  // 45 lies between the listed facings and must match none of them; it is not rounded to a
  // neighbour.
  checkpoint.inspected.controller->npcOrientation = 45;
  for (SymptomSide side : sides) {
    decal.side = side;
    EXPECT_FALSE(checkpoint.scanner->IsScanAllowed(&decal));
  }
  EXPECT_FALSE(checkpoint.scanner->IsScanAllowed(nullptr));
}

TEST(ScannerMaskController, a_front_decal_at_90_degrees_asks_for_a_turn_and_fills_once_facing_the_player) {
  MaskScanner checkpoint;
  checkpoint.inspected.decals[0]->side = SymptomSide::Front;
  checkpoint.inspected.controller->npcOrientation = 90;
  // 60 frames on a refused side. Without the side check the fill would already stand at about
  // 0.33.
  checkpoint.Hold(1.0f);
  EXPECT_EQ(checkpoint.status(), "Turn Survivor");
  EXPECT_TRUE(checkpoint.turnHint->activeSelf());
  EXPECT_FLOAT_EQ(checkpoint.scanner->symptomFillProgress, 0.0f);

  // The aim has not moved; the turn alone lifts the refusal. 60 more frames give 60 / 180 = 0.333,
  // and the tolerance of 0.02 allows for about three frames.
  checkpoint.inspected.controller->npcOrientation = 180;
  checkpoint.Hold(1.0f);
  EXPECT_FALSE(checkpoint.turnHint->activeSelf());
  EXPECT_NEAR(checkpoint.scanner->symptomFillProgress, 1.0f / 3.0f, 0.02f);
  EXPECT_TRUE(checkpoint.filler->activeSelf());
}

// Each threshold is bracketed from both sides. Frame 27 would land exactly on 0.15 and frame 45
// exactly on 0.25, where accumulated float error could tip the comparison either way, so the
// checks stand one frame before and one after.
TEST(ScannerMaskController, the_fill_reads_hold_then_scanning_hums_from_015_and_records_the_symptom_once_at_3_seconds) {
  MaskScanner checkpoint;
  game::SymptomDecal& decal = *checkpoint.inspected.decals[0];
  // Fill after n frames of 1/60 s with a fill time of 3 s: n / 180.
  checkpoint.harness.Step(26);  // 0.144
  EXPECT_EQ(checkpoint.status(), "Hold");
  EXPECT_FALSE(checkpoint.hum->isPlaying());
  checkpoint.harness.Step(2);  // 0.156
  EXPECT_EQ(checkpoint.status(), "Hold");
  EXPECT_TRUE(checkpoint.hum->isPlaying());
  checkpoint.harness.Step(16);  // 0.244
  EXPECT_EQ(checkpoint.status(), "Hold");
  checkpoint.harness.Step(2);  // 0.256
  EXPECT_EQ(checkpoint.status(), "Scanning");
  EXPECT_FALSE(decal.isScanned);

  // 46 frames have passed, so this ends on frame 178 (178 / 180 = 0.989). The three after it end
  // on 181, one past the exact 180.
  checkpoint.harness.Step(180 - 46 - 2);  // just short of 3 s
  EXPECT_FALSE(decal.isScanned);
  checkpoint.harness.Step(3);
  EXPECT_TRUE(decal.isScanned);
  EXPECT_TRUE(checkpoint.harness.Logged(engine::LogLevel::Info, "Symptom Found: Kind0 (0)"));
  // ASSERT because the next line indexes element 0, which an empty record does not have.
  ASSERT_EQ(checkpoint.record->recordedSymptoms.size(), 1u);
  EXPECT_EQ(checkpoint.record->recordedSymptoms[0], checkpoint.kinds[0].get());

  // The recorded decal stays recorded however long the aim rests on it.
  checkpoint.Hold(4.0f);
  EXPECT_EQ(checkpoint.status(), "Recorded");
  EXPECT_FALSE(checkpoint.hum->isPlaying());
  EXPECT_FALSE(checkpoint.filler->activeSelf());
  // The 240 frames just held are more than the 180 a fill takes, so a scanner that filled the same
  // decal again would have logged twice by now.
  EXPECT_EQ(checkpoint.harness.LoggedCount(engine::LogLevel::Info, "Symptom Found: Kind0 (0)"), 1u);
}

TEST(ScannerMaskController, looking_away_resets_the_fill) {
  MaskScanner checkpoint;
  checkpoint.Hold(2.0f);
  EXPECT_GT(checkpoint.scanner->symptomFillProgress, 0.6f);
  checkpoint.AimAway();
  // A single frame off the decal is enough: the fill drops to zero at once and does not drain.
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(checkpoint.scanner->symptomFillProgress, 0.0f);
  EXPECT_FALSE(checkpoint.alert.root->activeSelf());
  checkpoint.AimAt(checkpoint.inspected);
  // The two spells add up to 240 frames, past the 180 needed, so the decal would be scanned here
  // if the first spell still counted.
  checkpoint.Hold(2.0f);
  EXPECT_FALSE(checkpoint.inspected.decals[0]->isScanned);
}

TEST(ScannerMaskController, a_decal_of_a_survivor_still_in_the_line_is_not_filled_nor_recorded) {
  MaskScanner checkpoint;
  // The ray swings towards x = 3, clear of the inspected body, which reaches only 0.3 m either
  // side of x = 0. The scanner's target stays the inspected survivor.
  checkpoint.AimAt(checkpoint.waiting);
  checkpoint.Hold(4.0f);
  EXPECT_FALSE(checkpoint.waiting.decals[0]->isScanned);
  EXPECT_TRUE(checkpoint.record->recordedSymptoms.empty());
  EXPECT_FALSE(checkpoint.alert.root->activeSelf());
}

TEST(ScannerMaskController, the_published_radius_follows_the_screen_shape_and_the_zoomed_lens) {
  MaskScanner checkpoint;
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadius"), 0.07f);  // no view: landscape 1280 x 720
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_RingWidth"), 0.015f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_RingColor"), engine::Color(0.0f, 1.0f, 1.0f, 1.0f));

  engine::Screen::SetSize(1080, 1920);
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadius"), 0.035f);

  auto& view = checkpoint.harness.world().CreateObject("View").AddComponent<engine::VirtualCamera>();
  view.lens.fieldOfView = 30.0f;
  checkpoint.scanner->virtualCamera = &view;
  // Set directly, not through ToggleZoom. The lens already stands at the 30 degrees that zooming
  // eases towards, so one frame is enough to see the portrait radius double from 0.035 to 0.07.
  checkpoint.scanner->isZoomedIn = true;
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadius"), 0.07f);

  checkpoint.scanner->scannerActive = false;
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadius"), 0.0f);
  // The screen size is set through a static call, not on the checkpoint, so it is put back to the
  // landscape shape the first check relies on. The checks above are EXPECTs, so a failed one does
  // not skip this line.
  engine::Screen::SetSize(1280, 720);
}

TEST(ScannerMaskController, zoom_eases_in_and_force_zoom_out_jumps_back) {
  MaskScanner checkpoint;
  auto& view = checkpoint.harness.world().CreateObject("View").AddComponent<engine::VirtualCamera>();
  view.lens.fieldOfView = 60.0f;
  checkpoint.scanner->virtualCamera = &view;
  engine::GameObject& zoomIn = checkpoint.harness.world().CreateObject("ZoomIn");
  engine::GameObject& zoomOut = checkpoint.harness.world().CreateObject("ZoomOut");
  checkpoint.scanner->zoomInIcon = &zoomIn;
  checkpoint.scanner->zoomOutIcon = &zoomOut;

  checkpoint.scanner->ForceZoomOut();  // not zoomed: nothing changes
  EXPECT_FALSE(checkpoint.scanner->isZoomedIn);
  // A real zoom-out hides this icon, as the end of the test shows, so finding it active proves the
  // call did nothing.
  EXPECT_TRUE(zoomOut.activeSelf());

  checkpoint.scanner->ToggleZoom();
  // The icons swap within the call itself; the lens and the ring need frames to follow.
  EXPECT_TRUE(zoomOut.activeSelf());
  EXPECT_FALSE(zoomIn.activeSelf());
  checkpoint.Hold(2.0f);
  EXPECT_NEAR(view.lens.fieldOfView, 30.0f, 0.1f);
  EXPECT_NEAR(checkpoint.scanner->scanCircle->sizeDelta().x, 310.0f, 0.5f);

  checkpoint.scanner->ForceZoomOut();
  EXPECT_FALSE(checkpoint.scanner->isZoomedIn);
  // Exact and without a step, unlike the eased values above: the call itself must restore the lens
  // and the ring's starting 150.
  EXPECT_FLOAT_EQ(view.lens.fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(checkpoint.scanner->scanCircle->sizeDelta().x, 150.0f);
  EXPECT_TRUE(zoomIn.activeSelf());
  EXPECT_FALSE(zoomOut.activeSelf());

  checkpoint.scanner->ToggleZoom();
  checkpoint.scanner->ToggleZoom();
  EXPECT_FALSE(checkpoint.scanner->isZoomedIn);
  EXPECT_TRUE(zoomIn.activeSelf());
}

}  // namespace

namespace {

// The body box is 0.4 deep around z = -2, so its front is at -1.8. The decal's front, at -1.74, is
// nearer the eye but on the symptom layer, which the mask leaves out; hitting it would miss the
// 0.01 tolerance.
TEST(ScannerRaycastWorldMask, opens_the_clothing_where_the_aim_meets_the_survivor_and_closes_off_it) {
  testing_support::ScannerCheckpoint checkpoint;
  auto& mask = checkpoint.player->AddComponent<game::ScannerRaycastWorldMask>();
  mask.rayOrigin = checkpoint.aim;
  mask.clothesLayer = checkpoint.survivorMask();
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadiusWorld"), 0.3f);
  const engine::Vector4 point = engine::Shader::GetGlobalVector("_ScanWorldPos");
  EXPECT_NEAR(point.z, -1.8f, 0.01f);  // the front of the body box
  EXPECT_NEAR(point.y, 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(point.w, 0.0f);

  checkpoint.AimAway();
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadiusWorld"), 0.0f);
  checkpoint.AimAt(checkpoint.inspected);
  checkpoint.harness.Step();
  // The mask was reopened first and no step follows, so the zero must come from disabling the
  // component.
  mask.SetEnabled(false);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_ScanRadiusWorld"), 0.0f);
}

}  // namespace
