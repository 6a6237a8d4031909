// The record and the zone menu: symptoms listed once, the readings' bands by colour, effect, word and
// icon, the pick of a zone and its prompt, and the accept that decides once.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ReadingBands.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"
#include "tests/support/Recorder.h"

using game::DestinationZone;
using game::DistributionManager;
using testing_support::Harness;

namespace {

// Checks the menu that records a survivor's symptoms and readings and takes the zone decision.
// Each test builds its own menu wired to three symptom kinds and three zones, writes readings or
// picks straight into it, and looks at the labels, icons, colours and active flags that result. A
// reading is only a number in a field until ShowRecordedSymptomsUI paints it, so tests set the
// value first and show it second. Building ends with a clear, so tests start from the cleared
// state, in which the heart rate image already has the quarantine colour.
struct ZoneMenu {
  // The journals outlive the world, whose closing callbacks still write to them.
  testing_support::Journal promptJournal;
  testing_support::Journal acceptJournal;
  // Held by pointer so that a symptom's address stays fixed while the vector grows; the record is
  // compared by address. Declared before the harness, so the symptoms are destroyed after the
  // world.
  std::vector<std::unique_ptr<game::SymptomData>> kinds;
  Harness harness;
  // Belongs to the world inside the harness, so it must not be deleted here.
  DistributionManager* menu = nullptr;

  ZoneMenu() {
    engine::World& world = harness.world();
    world.BeginBuild();
    menu = &world.CreateObject("Menu").AddComponent<DistributionManager>();
    auto object = [&](const std::string& name) { return &world.CreateObject(name); };
    // One index ties the lists together: symptom id 1 has panel 1, and zone 1 has selection 1,
    // prompt 1 and icon 1 of each reading.
    for (int id = 0; id < 3; ++id) {
      kinds.push_back(std::make_unique<game::SymptomData>(game::SymptomData{id, "Kind" + std::to_string(id)}));
      menu->symptomUIPrefabs.push_back(object("Panel" + std::to_string(id)));
      menu->ButtonSelections.push_back(object("Selection" + std::to_string(id)));
      menu->prompts.push_back("Prompt" + std::to_string(id));
      menu->BPMBandIcons.push_back(object("BPMIcon" + std::to_string(id)));
      menu->TempBandIcons.push_back(object("TempIcon" + std::to_string(id)));
    }
    menu->AcceptButton = object("Accept");
    menu->AcceptButton->AddComponent<testing_support::Recorder>(acceptJournal, "");
    menu->promptLabel = &object("Prompt")->AddComponent<engine::ui::Text>();
    menu->promptLabel->gameObject().AddComponent<testing_support::Recorder>(promptJournal, "");
    menu->BPMLabel = &object("BPM")->AddComponent<engine::ui::Text>();
    menu->TempLabel = &object("Temp")->AddComponent<engine::ui::Text>();
    menu->BPMBandLabel = &object("BPMBand")->AddComponent<engine::ui::Text>();
    menu->TempBandLabel = &object("TempBand")->AddComponent<engine::ui::Text>();
    menu->BPMBase = &object("BPMBase")->AddComponent<engine::ui::Image>();
    menu->TempBase = &object("TempBase")->AddComponent<engine::ui::Image>();
    menu->QEffect_BPM = object("QBPM");
    menu->LEffect_BPM = object("LBPM");
    menu->QEffect_Temp = object("QTemp");
    menu->LEffectTemp = object("LTemp");
    world.EndBuild();
    harness.Step();
    // Comes after the step, so tests begin from what a clear leaves rather than from how the
    // objects were created.
    menu->ClearRecordedSymptoms();
  }

  // Which band icon of the reading shows, by zone; -1 for none.
  static int ShownIcon(const std::vector<engine::GameObject*>& icons) {
    int shown = -1;
    for (size_t i = 0; i < icons.size(); ++i) {
      // If several icons were active, the highest index would be returned.
      if (icons[i]->activeSelf()) shown = static_cast<int>(i);
    }
    return shown;
  }
};

// Images keep their colour as a vector, so it is turned back into a Color to compare with the
// menu's zone colours.
engine::Color Colour(const engine::ui::Image& image) { return engine::Color(image.color); }

TEST(DistributionManager, the_same_symptom_twice_is_listed_once_with_one_panel) {
  ZoneMenu zone;
  zone.menu->RecordSymptom(*zone.kinds[1]);
  zone.menu->RecordSymptom(*zone.kinds[2]);
  zone.menu->RecordSymptom(*zone.kinds[1]);
  ASSERT_EQ(zone.menu->recordedSymptoms.size(), 2u);
  // The entry is the very object that was passed in, so a symptom has to stay alive for as long as
  // it is recorded.
  EXPECT_EQ(zone.menu->recordedSymptoms[0], zone.kinds[1].get());
  zone.menu->ShowRecordedSymptomsUI();
  EXPECT_FALSE(zone.menu->symptomUIPrefabs[0]->activeSelf());
  EXPECT_TRUE(zone.menu->symptomUIPrefabs[1]->activeSelf());
  EXPECT_TRUE(zone.menu->symptomUIPrefabs[2]->activeSelf());

  // The panel list ends at index 2, so id 7 has no panel: it is recorded, and showing it logs a
  // warning. This local dies before the menu does, and the clear below drops it from the record
  // first.
  game::SymptomData unknown{7, "Unlisted"};
  zone.menu->RecordSymptom(unknown);
  zone.menu->ShowRecordedSymptomsUI();
  EXPECT_TRUE(zone.harness.Logged(engine::LogLevel::Warning, "No UI prefab assigned for symptom ID: 7 (Unlisted)"));

  zone.menu->ClearRecordedSymptoms();
  EXPECT_TRUE(zone.menu->recordedSymptoms.empty());
  EXPECT_FALSE(zone.menu->symptomUIPrefabs[1]->activeSelf());
}

TEST(DistributionManager, readings_are_banded_by_colour_effect_word_and_icon) {
  struct Case {
    float bpm;
    // Empty when the value falls in no band; the checks then expect an untouched colour, both
    // effects off and icon -1.
    std::optional<DestinationZone> band;
  };
  // 0 and 1 are no reading, 200 is off the scale: the colour stays as the clear left it.
  const Case heartRates[] = {{119.0f, DestinationZone::Safe},
                             {120.0f, DestinationZone::Quarantine},
                             {179.0f, DestinationZone::Quarantine},
                             {180.0f, DestinationZone::Liquidation},
                             {200.0f, std::nullopt},
                             {1.0f, std::nullopt},
                             {0.0f, std::nullopt}};
  // A new menu for each value, so no colour, effect or icon carries over from the previous case.
  for (const Case& c : heartRates) {
    ZoneMenu zone;
    // The clear left the quarantine colour here. Without this other colour, an image left alone
    // could not be told from one painted for quarantine.
    zone.menu->BPMBase->color = engine::Color(0.1f, 0.2f, 0.3f).ToVector();
    zone.menu->BPMValue = c.bpm;
    zone.menu->ShowRecordedSymptomsUI();
    EXPECT_EQ(game::ReadingBands::HeartRateBand(c.bpm), c.band) << c.bpm;
    const engine::Color expected = !c.band                                  ? engine::Color(0.1f, 0.2f, 0.3f)
                                   : *c.band == DestinationZone::Safe       ? zone.menu->SafeZoneColor
                                   : *c.band == DestinationZone::Quarantine ? zone.menu->QuarantineColor
                                                                            : zone.menu->LiquidationColor;
    EXPECT_EQ(Colour(*zone.menu->BPMBase), expected) << c.bpm;
    // An empty optional equals no zone, so a value without a band expects both effects off, just
    // as a Safe one does.
    EXPECT_EQ(zone.menu->QEffect_BPM->activeSelf(), c.band == DestinationZone::Quarantine) << c.bpm;
    EXPECT_EQ(zone.menu->LEffect_BPM->activeSelf(), c.band == DestinationZone::Liquidation) << c.bpm;
    // The zone's enum value doubles as the index of its icon.
    EXPECT_EQ(ZoneMenu::ShownIcon(zone.menu->BPMBandIcons), c.band ? static_cast<int>(*c.band) : -1) << c.bpm;
    // The number is shown even when it has no band: 200 gives "200.0".
    EXPECT_EQ(zone.menu->BPMLabel->text(), fmt::format("{:.1f}", c.bpm));
  }

  ZoneMenu zone;
  zone.menu->temperatureValue = 37.0f;  // a healthy survivor can read 37.0
  zone.menu->ShowRecordedSymptomsUI();
  EXPECT_EQ(Colour(*zone.menu->TempBase), zone.menu->QuarantineColor);
  EXPECT_TRUE(zone.menu->QEffect_Temp->activeSelf());
  EXPECT_EQ(zone.menu->TempBandLabel->text(), "QUARANTINE");
  EXPECT_EQ(zone.menu->TempLabel->text(), "37.0");
  zone.menu->ClearRecordedSymptoms();
  // The 37.0 reading painted this image, so it gets a fresh mark to show that 45.0 leaves the
  // colour alone.
  zone.menu->TempBase->color = engine::Color(0.1f, 0.2f, 0.3f).ToVector();
  zone.menu->temperatureValue = 45.0f;  // the top of the liquidation range is in no band
  zone.menu->ShowRecordedSymptomsUI();
  EXPECT_EQ(Colour(*zone.menu->TempBase), engine::Color(0.1f, 0.2f, 0.3f));
  EXPECT_FALSE(zone.menu->LEffectTemp->activeSelf());
  EXPECT_EQ(ZoneMenu::ShownIcon(zone.menu->TempBandIcons), -1);
  EXPECT_EQ(zone.menu->TempBandLabel->text(), "OFF SCALE");
  EXPECT_EQ(game::ReadingBands::TemperatureBand(41.0f), DestinationZone::Liquidation);
  // With 37.0 in quarantine above, this fixes the lower edge: 36.9 is still safe and 37.0 no
  // longer is.
  EXPECT_EQ(game::ReadingBands::TemperatureBand(36.9f), DestinationZone::Safe);
}

TEST(DistributionManager, every_band_is_told_apart_without_its_colour) {
  // What a player who sees no colour reads: the word and which icon shows.
  const float heartRates[] = {0.0f, 80.0f, 150.0f, 190.0f, 250.0f};
  // A set drops equal pairs, so it reaches five entries only if all five readings differ in word
  // or icon. No reading and off the scale both show no icon, which leaves the word to separate
  // them.
  std::set<std::pair<std::string, int>> seen;
  for (float bpm : heartRates) {
    ZoneMenu zone;
    zone.menu->BPMValue = bpm;
    zone.menu->ShowRecordedSymptomsUI();
    seen.insert({zone.menu->BPMBandLabel->text(), ZoneMenu::ShownIcon(zone.menu->BPMBandIcons)});
    EXPECT_FALSE(zone.menu->BPMBandLabel->text().empty()) << bpm;
  }
  EXPECT_EQ(seen.size(), 5u);
  // A colour kept from before (the clear's quarantine tint) never hides that no reading was taken.
  ZoneMenu zone;
  zone.menu->ShowRecordedSymptomsUI();
  EXPECT_EQ(Colour(*zone.menu->BPMBase), zone.menu->QuarantineColor);
  EXPECT_EQ(zone.menu->BPMBandLabel->text(), "NO READING");
  EXPECT_EQ(zone.menu->BPMLabel->text(), "0.0");
  EXPECT_EQ(zone.menu->TempLabel->text(), "0.0");
}

TEST(DistributionManager, picking_a_zone_twice_moves_the_highlight_and_replays_the_prompt_and_accept) {
  ZoneMenu zone;
  // Drops whatever the build and the first clear wrote, so the journals hold the picks alone.
  zone.promptJournal.clear();
  zone.acceptJournal.clear();
  // The first pick finds the prompt and the accept button hidden and adds one OnEnable to each
  // journal. The second finds them showing, so it must switch them off and on again, adding
  // OnDisable and OnEnable.
  zone.menu->SelectZone(0);
  zone.menu->SelectZone(2);
  EXPECT_EQ(zone.menu->SelectedId, 2);
  EXPECT_FALSE(zone.menu->ButtonSelections[0]->activeSelf());
  EXPECT_TRUE(zone.menu->ButtonSelections[2]->activeSelf());
  EXPECT_EQ(zone.menu->promptLabel->text(), "Prompt2");
  EXPECT_TRUE(zone.menu->AcceptButton->activeSelf());
  // Each pick switches both on afresh, so their appear animations start again.
  const testing_support::Journal replayed{"OnEnable", "OnDisable", "OnEnable"};
  EXPECT_EQ(zone.promptJournal, replayed);
  EXPECT_EQ(zone.acceptJournal, replayed);

  zone.menu->DeselectAllButtons();
  EXPECT_FALSE(zone.menu->AcceptButton->activeSelf());
  EXPECT_FALSE(zone.menu->promptLabel->gameObject().activeSelf());
  // Deselecting hides the controls but keeps the last id, so SelectedId alone does not tell
  // whether a zone is picked now.
  EXPECT_EQ(zone.menu->SelectedId, 2);
}

TEST(DistributionManager, accepting_without_a_run_controller_decides_nothing_and_keeps_the_record) {
  ZoneMenu zone;
  zone.menu->RecordSymptom(*zone.kinds[0]);
  zone.menu->SelectZone(1);
  // The fixture never sets gameManager. A zone is picked, so the manager is the one thing lacking,
  // and the accept must stop before it clears the record.
  zone.menu->OnAcceptButton();
  EXPECT_EQ(zone.menu->recordedSymptoms.size(), 1u);
  EXPECT_TRUE(
      zone.harness.Logged(engine::LogLevel::Error, "Menu: DistributionManager has no GameManager to decide with."));
}

TEST(DistributionManager, accepting_hides_the_accept_control_and_clears_the_record) {
  ZoneMenu zone;
  auto& runController = zone.harness.world().CreateObject("Run").AddComponent<game::GameManager>();
  runController.SetEnabled(false);  // its own start is not under test
  zone.menu->gameManager = &runController;
  zone.menu->RecordSymptom(*zone.kinds[0]);
  zone.menu->BPMValue = 150.0f;
  zone.menu->SelectZone(2);
  zone.menu->OnAcceptButton();
  // No step runs between the accept and these checks: hiding and clearing happen within the call
  // itself.
  EXPECT_FALSE(zone.menu->AcceptButton->activeSelf());
  EXPECT_TRUE(zone.menu->recordedSymptoms.empty());
  EXPECT_FLOAT_EQ(zone.menu->BPMValue, 0.0f);
  // This is the colour a freshly cleared menu has, so it says nothing about the 150 set above.
  EXPECT_EQ(Colour(*zone.menu->BPMBase), zone.menu->QuarantineColor);
  EXPECT_TRUE(zone.harness.Logged(engine::LogLevel::Info, "Cleared all recorded symptoms and UI."));
}

}  // namespace
