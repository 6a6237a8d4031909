/*
 * Builds the full-screen record menu under one backdrop and hands its widgets to a
 * DistributionManager, which it creates first because the readings and zone buttons take their
 * colours from it. Symptom panels, two readings and the zone choice are then built in turn, and
 * their pointers are stored in the manager, in the returned struct or in both. Lists that run by
 * zone keep the order quarantine, liquidation, safe zone, and the symptom list runs by symptom id;
 * an index is the only link between them. Zone and accept clicks go straight to the manager, while
 * the back button is left to the caller.
 */
#include "content/inspection/DistributionMenu.h"

#include <memory>
#include <string>

#include "content/inspection/InspectionIcons.h"
#include "content/menu/MenuWidgets.h"
#include "content/presentation/UiElements.h"
#include "content/survivors/SymptomDecals.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/DistributionManager.h"

namespace content {

namespace {

using ui_elements::At;
using ui_elements::Fill;
using ui_elements::Label;
using ui_elements::Panel;
namespace palette = menu_widgets::palette;
namespace ui = engine::ui;

// The grid's width in panels; the column is the id modulo this number and the row is the id
// divided by it.
constexpr int kPanelColumns = 4;
constexpr engine::Vector2 kPanelSize{300.0f, 70.0f};

// Indexed by the numeric value of DestinationZone, so the order has to match that enum and the
// colour arrays in BuildReading and BuildZoneChoice.
const char* const kZoneNames[3] = {"QUARANTINE", "LIQUIDATION", "SAFE ZONE"};

// The manager keeps engine colours while the widgets here take vectors; this bridges the two.
engine::Vector4 Colour(const engine::Color& color) { return color.ToVector(); }

// Symptom panels in a grid, top-left of the menu, one per kind, hidden until recorded.
void BuildSymptomPanels(engine::Transform& menu, DistributionMenu& out) {
  Label("SymptomsTitle", menu, At({0.0f, 1.0f}, {60.0f, -40.0f}, {800.0f, 60.0f}), "<b>SYMPTOMS FOUND</b>", 40,
        ui::TextAnchor::UpperLeft, palette::kHazard);
  for (int id = 0; id < kSymptomKindCount; ++id) {
    // Panels are spaced 20 units apart across and 16 down. Id 5 falls in column 1 of row 1: x = 60
    // + 320 = 380 and y = -120 - 86 = -206.
    const float x = 60.0f + static_cast<float>(id % kPanelColumns) * (kPanelSize.x + 20.0f);
    const float y = -120.0f - static_cast<float>(id / kPanelColumns) * (kPanelSize.y + 16.0f);
    ui::Image& panel = Panel("Symptom_" + std::to_string(id), menu, At({0.0f, 1.0f}, {x, y}, kPanelSize),
                             {0.55f, 0.12f, 0.10f, 0.95f});
    Label("Name", panel.transform(), Fill(), SymptomDataFor(id).symptomName, 30, ui::TextAnchor::MiddleCenter,
          palette::kInk);
    panel.gameObject().SetActive(false);
    // Added in id order even though the panel is hidden, so that symptomPanels[id] is the panel of
    // that symptom.
    out.symptomPanels.push_back(&panel.gameObject());
  }
}

// Pointers to the parts of one reading, owned by the scene and not by this struct. BuildReading
// serves both vital signs and knows nothing of the manager's separate fields, so it returns the
// parts for the caller to assign.
struct ReadingWidgets {
  ui::Image* base = nullptr;
  ui::Text* value = nullptr;
  ui::Text* bandWord = nullptr;
  std::vector<engine::GameObject*> icons;
  engine::GameObject* quarantineEffect = nullptr;
  engine::GameObject* liquidationEffect = nullptr;
};

// One reading: its title, the value on its tinted background, the band's icon and word, and the two
// frames that mark the quarantine and liquidation bands.
ReadingWidgets BuildReading(engine::Transform& menu, const char* name, const char* title, const char* unit, float y,
                            const game::DistributionManager& colours) {
  ReadingWidgets widgets;
  // Anchored to the top right corner, so the x of -60 moves the row inwards and y alone sets one
  // reading apart from the other.
  engine::GameObject& row = ui_elements::Element(name, menu, At({1.0f, 1.0f}, {-60.0f, y}, {560.0f, 150.0f}));
  Label("Title", row.transform(), At({0.0f, 1.0f}, {0.0f, 0.0f}, {560.0f, 44.0f}), title, 34, ui::TextAnchor::UpperLeft,
        palette::kInk);
  widgets.base = &Panel("Base", row.transform(), At({0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 96.0f}), palette::kPanel);
  // A child of the background that fills it, so the number stays on its tint wherever the base is
  // moved.
  widgets.value =
      &Label("Value", widgets.base->transform(), Fill(), "0.0", 52, ui::TextAnchor::MiddleCenter, palette::kDarkInk);
  Label("Unit", row.transform(), At({0.0f, 0.0f}, {310.0f, 56.0f}, {100.0f, 40.0f}), unit, 28,
        ui::TextAnchor::MiddleLeft, palette::kMuted);
  // Read once, while the menu is built: a colour changed in the manager afterwards does not reach
  // these icons and frames. The order must match kZoneNames.
  const engine::Color bandColours[3] = {colours.QuarantineColor, colours.LiquidationColor, colours.SafeZoneColor};
  for (int zone = 0; zone < 3; ++zone) {
    // All three icons occupy the same spot and start hidden, so no more than one should be on at a
    // time. The sprite is a white shape and takes its zone's colour from the image.
    ui::Image& icon = Panel("BandIcon_" + std::string(kZoneNames[zone]), row.transform(),
                            At({0.0f, 0.0f}, {420.0f, 52.0f}, {48.0f, 48.0f}), Colour(bandColours[zone]));
    icon.sprite = inspection_icons::BandIcon(static_cast<game::DestinationZone>(zone));
    icon.gameObject().SetActive(false);
    widgets.icons.push_back(&icon.gameObject());
  }
  widgets.bandWord = &Label("BandWord", row.transform(), At({0.0f, 0.0f}, {310.0f, 0.0f}, {250.0f, 44.0f}),
                            "NO READING", 28, ui::TextAnchor::MiddleLeft, palette::kInk);
  // Frames exist for quarantine and liquidation alone; a reading in the safe band is told by its
  // icon, word and tint.
  widgets.quarantineEffect =
      &menu_widgets::Frame("QuarantineFrame", widgets.base->transform(), 8.0f, Colour(colours.QuarantineColor));
  widgets.liquidationEffect =
      &menu_widgets::Frame("LiquidationFrame", widgets.base->transform(), 8.0f, Colour(colours.LiquidationColor));
  widgets.quarantineEffect->SetActive(false);
  widgets.liquidationEffect->SetActive(false);
  return widgets;
}

// Lays out the zone buttons, the prompt and the accept button, and connects their clicks. The
// manager is captured by reference in the listeners, so it has to live as long as the buttons can
// be pressed.
void BuildZoneChoice(engine::Transform& menu, game::DistributionManager& manager, DistributionMenu& out) {
  const engine::Color faces[3] = {manager.QuarantineColor, manager.LiquidationColor, manager.SafeZoneColor};
  for (int zone = 0; zone < 3; ++zone) {
    // Gives -520, 0 and 520 from the middle; buttons 460 wide leave gaps of 60.
    const float x = -520.0f + static_cast<float>(zone) * 520.0f;
    ui::Button& button = menu_widgets::LabelledButton(
        std::string("Zone_") + kZoneNames[zone], menu, At({0.5f, 0.0f}, {x, 330.0f}, {460.0f, 110.0f}),
        std::string("<b>") + kZoneNames[zone] + "</b>", Colour(faces[zone]));
    engine::GameObject& highlight = menu_widgets::Frame("Selected", button.transform(), 10.0f, palette::kInk);
    highlight.SetActive(false);
    // The zone is captured by value: each button needs the number from its own turn of the loop,
    // not the variable.
    button.onClick.AddListener([&manager, zone] { manager.SelectZone(zone); });
    out.zoneButtons[static_cast<size_t>(zone)] = &button;
    // The button and its highlight are appended in the same turn, which keeps MainButtons[i] and
    // ButtonSelections[i] on the same zone. Skipping one of the two for a zone would shift the
    // later pairs.
    manager.MainButtons.push_back(&button);
    manager.ButtonSelections.push_back(&highlight);
  }
  manager.promptLabel = &Label("Prompt", menu, At({0.5f, 0.0f}, {0.0f, 215.0f}, {1500.0f, 90.0f}), "", 34,
                               ui::TextAnchor::MiddleCenter, palette::kInk);
  // Taking begin and end from two calls works because ZonePrompts returns a reference to one
  // static array. If it returned by value, the iterators would belong to different temporaries.
  manager.prompts.assign(ZonePrompts().begin(), ZonePrompts().end());
  out.accept = &menu_widgets::LabelledButton("Accept", menu, At({0.5f, 0.0f}, {0.0f, 100.0f}, {420.0f, 100.0f}),
                                             "<b>ACCEPT</b>");
  out.accept->onClick.AddListener([&manager] { manager.OnAcceptButton(); });
  manager.AcceptButton = &out.accept->gameObject();
  // Prompt and accept button start hidden, since no zone has been picked when the menu is built.
  manager.promptLabel->gameObject().SetActive(false);
  manager.AcceptButton->SetActive(false);
}

}  // namespace

// Built on first use and alive until the program ends, so callers may keep the reference.
const std::array<std::string, 3>& ZonePrompts() {
  static const std::array<std::string, 3> prompts = {
      "Quarantine: held under watch until the infection shows or clears.",
      "Liquidation: the infection has taken hold. The survivor is put down.",
      "Safe zone: no sign of infection. The survivor goes through to the camp.",
  };
  return prompts;
}

DistributionMenu BuildDistributionMenu(engine::World& world, engine::Transform& canvas) {
  DistributionMenu out;
  // Lives on an object outside the menu, so hiding the menu does not switch the manager off with
  // it.
  out.manager = &world.CreateObject("DistributionManager").AddComponent<game::DistributionManager>();
  game::DistributionManager& manager = *out.manager;

  ui::Image& backdrop = Panel("DistributionMenu", canvas, Fill(), {0.04f, 0.05f, 0.05f, 0.94f});
  backdrop.raycastTarget = true;  // the scene behind takes no taps while the menu is open
  out.menu = &backdrop.gameObject();
  engine::Transform& menu = backdrop.transform();

  BuildSymptomPanels(menu, out);
  // Has to follow BuildSymptomPanels, before which the list is still empty.
  manager.symptomUIPrefabs = out.symptomPanels;

  Label("ReadingsTitle", menu, At({1.0f, 1.0f}, {-60.0f, -40.0f}, {560.0f, 60.0f}), "<b>VITAL SIGNS</b>", 40,
        ui::TextAnchor::UpperLeft, palette::kHazard);
  // The two rows start 180 units apart and are 150 high, which leaves 30 between them.
  ReadingWidgets heart = BuildReading(menu, "HeartRate", "HEART RATE", "BPM", -120.0f, manager);
  ReadingWidgets temperature = BuildReading(menu, "Temperature", "TEMPERATURE", "°C", -300.0f, manager);
  // From here on each part goes to the heart-rate or the temperature field of the manager. The
  // parts have the same types in both structs, so the compiler will not notice a pair that has
  // been swapped.
  manager.BPMBase = heart.base;
  manager.BPMLabel = heart.value;
  manager.BPMBandLabel = heart.bandWord;
  manager.BPMBandIcons = heart.icons;
  manager.QEffect_BPM = heart.quarantineEffect;
  manager.LEffect_BPM = heart.liquidationEffect;
  manager.TempBase = temperature.base;
  manager.TempLabel = temperature.value;
  manager.TempBandLabel = temperature.bandWord;
  manager.TempBandIcons = temperature.icons;
  manager.QEffect_Temp = temperature.quarantineEffect;
  manager.LEffectTemp = temperature.liquidationEffect;
  out.heartRateValue = heart.value;
  out.temperatureValue = temperature.value;

  BuildZoneChoice(menu, manager, out);
  // No listener is added here; the pointer goes out in the result so that the owner of the menu
  // can attach one.
  out.back = &menu_widgets::LabelledButton("Back", menu, At({0.0f, 0.0f}, {60.0f, 60.0f}, {220.0f, 90.0f}),
                                           "<b>BACK</b>", palette::kPanel, palette::kInk, 36);
  // Everything above hangs under the backdrop, so this one switch hides the entire menu.
  out.menu->SetActive(false);
  return out;
}

}  // namespace content
