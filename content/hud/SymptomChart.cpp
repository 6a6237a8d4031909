// The symptom chart: every symptom the scanner can find, drawn as it shows on the skin, with the
// zone it points to. Freckles turn up on healthy and infected survivors alike, so they decide nothing.

#include <array>

#include "content/hud/HudParts.h"
#include "content/hud/HudWidgets.h"
#include "content/survivors/SymptomDecals.h"
#include "engine/core/GameObject.h"
#include "game/run/GameManager.h"

namespace content::hud {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::TextAnchor;
using namespace ui_elements;

// What a symptom on the skin says about its bearer. Caption and Ink both switch on this value, so
// the words and the colour of an entry come from the same verdict; a new enumerator needs a case
// in both.
enum class Points { Safe, Quarantine, Liquidation, Nothing };

// By symptom id, in the order of the symptom kinds.
constexpr std::array<Points, kSymptomKindCount> kPointsTo{
    Points::Safe,        Points::Safe,        Points::Quarantine,  Points::Quarantine,
    Points::Liquidation, Points::Liquidation, Points::Liquidation, Points::Safe,
    Points::Quarantine,  Points::Liquidation, Points::Liquidation, Points::Nothing,
    Points::Safe,        Points::Quarantine,  Points::Liquidation, Points::Safe,
};

// The switch has no default, which lets a compiler that checks enum switches point out an
// enumerator without a caption.
const char* Caption(Points points) {
  switch (points) {
    case Points::Safe:
      return "Not infected: safe zone";
    case Points::Quarantine:
      return "Infected: quarantine";
    case Points::Liquidation:
      return "Turning: liquidation";
    case Points::Nothing:
      return "Harmless: no zone";
  }
  // Reached only by a value outside the four enumerators; it keeps the function from running off
  // its end without a result.
  return "";
}

Color Ink(Points points) {
  switch (points) {
    case Points::Safe:
      return colors::kSafe;
    case Points::Quarantine:
      return colors::kQuarantine;
    case Points::Liquidation:
      return colors::kLiquidation;
    case Points::Nothing:
      return colors::kMuted;
  }
  return colors::kMuted;
}

// Four columns of 400 take 1600 of the popup's 1680 units, and the 40 units of left margin in
// Entry come out of the remaining 80. Widening an entry or adding a column means widening the
// popup as well.
constexpr int kColumns = 4;
constexpr Vector2 kEntrySize{400, 150};

// The symptom's picture: a patch of skin with the mark on it as the scanner shows it.
void Entry(engine::Transform& panel, int id) {
  // Ids fill the grid row by row. Id 6 gives column 2 and row 1, so x = 40 + 800 = 840 and y =
  // -120 - 150 = -270; y is negative because it is measured down from the panel's top edge.
  const int column = id % kColumns;
  const int row = id / kColumns;
  const Vector2 place{40.0f + kEntrySize.x * static_cast<float>(column),
                      -120.0f - kEntrySize.y * static_cast<float>(row)};
  engine::GameObject& entry = Element("Symptom", panel, At({0.0f, 1.0f}, place, kEntrySize));
  engine::Transform& e = entry.transform();
  engine::ui::Image& skin = Panel("Skin", e, At({0.0f, 0.5f}, {0, 0}, {110, 110}), Color{0.86f, 0.68f, 0.55f, 1.0f});
  const engine::Color mark = SymptomColorFor(id);
  Panel("Mark", skin.transform(), At({0.5f, 0.5f}, {0, 0}, {64, 64}), mark.ToVector());
  Panel("Spot", skin.transform(), At({0.5f, 0.5f}, {26, 24}, {22, 22}), mark.ToVector());
  // The table is indexed by the same id as the colour and the name, so its order must follow the
  // symptom kinds. The id is not checked here and has to lie within 0 to kSymptomKindCount - 1,
  // which the loop in BuildSymptomChart guarantees.
  const Points points = kPointsTo[static_cast<size_t>(id)];
  Label("Name", e, At({0.0f, 0.5f}, {125, 24}, {270, 50}), SymptomDataFor(id).symptomName, 32, TextAnchor::MiddleLeft,
        colors::kControlInk);
  Label("PointsTo", e, At({0.0f, 0.5f}, {125, -24}, {270, 50}), Caption(points), 24, TextAnchor::MiddleLeft,
        Ink(points));
}

}  // namespace

// Popup returns the panel that takes the contents and sets menu to the object that is switched on
// and off, so it has to run before the listener below copies that pointer.
void BuildSymptomChart(engine::Transform& canvas, const HudTargets& targets) {
  engine::GameObject* menu = nullptr;
  engine::Transform& panel = Popup("SymptomsMenu", canvas, {1680, 860}, menu);
  Label("Title", panel, At({0.5f, 1.0f}, {0, -30}, {1600, 70}), "<b>SYMPTOM CHART</b>", 52, TextAnchor::MiddleCenter,
        colors::kFrame)
      .SetRichText(true);
  for (int id = 0; id < kSymptomKindCount; ++id) Entry(panel, id);

  engine::ui::Button& close =
      Control("CloseChart", panel, At({0.5f, 0.0f}, {0, 24}, {300, 80}), "Close", {}, colors::kCall, colors::kBar);
  game::GameManager& run = targets.run;
  // The menu pointer is captured by value because the local variable is gone when a click arrives.
  // The run is captured by reference and must outlive the button.
  close.onClick.AddListener([menu, &run] {
    menu->SetActive(false);
    // Told after the chart is hidden, so the run's handler already finds it inactive.
    run.OnSymptomChartBack();
  });
  run.SymptomsMenu = menu;
  menu->SetActive(false);
}

}  // namespace content::hud
