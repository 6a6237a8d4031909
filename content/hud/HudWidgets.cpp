/*
 * Assembles the interface's reusable widgets from the shared element, label, panel and frame
 * helpers. Each builder places a root element, hangs its parts below it and returns the piece the
 * caller works with, which for a popup is the inner panel and for a bar the filled part, not the
 * root. Highlight frames, overlays and hints leave here hidden, whereas controls, popups, badges
 * and bars leave visible, so hiding those is up to the caller.
 */
#include "content/hud/HudWidgets.h"

#include <array>

#include "engine/core/GameObject.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"

namespace content::hud {
namespace {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::TextAnchor;
using namespace ui_elements;

constexpr float kFrameGap = 10.0f;
constexpr float kFrameThickness = 6.0f;

// Bronze for the first three ranks, then silver, gold, and the commander's red.
Color TierColor(int rankIndex) {
  // The index counts from zero: 0 to 2 are bronze, 3 to 5 silver, 6 to 8 gold, and 9 upwards red.
  // A negative index falls into bronze.
  if (rankIndex < 3) return {0.72f, 0.45f, 0.22f, 1.0f};
  if (rankIndex < 6) return {0.72f, 0.75f, 0.78f, 1.0f};
  if (rankIndex < 9) return {0.95f, 0.76f, 0.2f, 1.0f};
  return {0.8f, 0.12f, 0.12f, 1.0f};
}

const char* Numeral(int rankIndex) {
  static constexpr std::array<const char*, 10> kNumerals{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  // Index 9 gives "X"; 10 or a negative index gives "?" instead of reading outside the table.
  if (rankIndex < 0 || rankIndex >= static_cast<int>(kNumerals.size())) return "?";
  return kNumerals[static_cast<size_t>(rankIndex)];
}

}  // namespace

engine::ui::Button& Control(std::string_view name, engine::Transform& parent, const Placement& placement,
                            std::string_view caption, std::string_view glyph, const Color& face, const Color& ink) {
  engine::GameObject& object = Element(name, parent, placement);
  object.AddComponent<engine::ui::Image>().SetColor(face);  // takes the taps
  auto& button = object.AddComponent<engine::ui::Button>();
  button.selectedColor = {1.0f, 0.82f, 0.55f, 1.0f};
  // With a glyph the caption shrinks and keeps to the lower 40% of the face, while the glyph
  // starts at 35%, so the two bands overlap slightly. Without one the caption has the whole face.
  const int captionSize = glyph.empty() ? 36 : 28;
  Placement captionPlace = Fill();
  if (!glyph.empty()) {
    captionPlace.anchorMax = {1.0f, 0.4f};
    Placement glyphPlace = Fill();
    glyphPlace.anchorMin = {0.0f, 0.35f};
    Label("Glyph", object.transform(), glyphPlace, glyph, 54, TextAnchor::MiddleCenter, ink).SetRichText(true);
  }
  Label("Label", object.transform(), captionPlace, caption, captionSize, TextAnchor::MiddleCenter, ink)
      .SetRichText(true);
  return button;
}

engine::GameObject& HighlightFrame(std::string_view name, engine::Transform& parent, const Placement& placement) {
  Placement outside = placement;
  // Adds the gap on both sides, so a 230 x 150 control gets a 250 x 170 holder. With pivot x at 1,
  // the extra 20 would all grow leftwards; the shift of (1 - 0.5) * 20 = 10 to the right splits it
  // evenly. A centred pivot needs no shift.
  outside.size = placement.size + Vector2{2.0f * kFrameGap};
  // The pivot stays where the control's is, so the frame grows evenly around it.
  outside.position = placement.position + (placement.pivot - Vector2{0.5f}) * Vector2{2.0f * kFrameGap};
  engine::GameObject& holder = Element(name, parent, outside);
  menu_widgets::Frame("Frame", holder.transform(), kFrameThickness, colors::kFrame);
  holder.SetActive(false);
  return holder;
}

engine::GameObject& DisabledOverlay(std::string_view name, engine::ui::Button& control) {
  engine::ui::Image& shade = Panel(name, control.transform(), Fill(), colors::kDone);
  Label("Tick", shade.transform(), At({1.0f, 1.0f}, {-8, -4}, {60, 60}), "<b>OK</b>", 30, TextAnchor::MiddleCenter,
        colors::kTick)
      .SetRichText(true);
  shade.gameObject().SetActive(false);
  return shade.gameObject();
}

engine::GameObject& Hint(std::string_view name, engine::Transform& parent, const Placement& placement,
                         std::string_view text) {
  engine::ui::Image& strip = Panel(name, parent, placement, Color{0.0f, 0.0f, 0.0f, 0.7f});
  Label("Text", strip.transform(), Fill(), text, 30, TextAnchor::MiddleCenter, colors::kFrame).SetRichText(true);
  strip.gameObject().SetActive(false);
  return strip.gameObject();
}

engine::Transform& Popup(std::string_view name, engine::Transform& canvas, Vector2 size, engine::GameObject*& layer) {
  engine::ui::Image& dim = Panel(name, canvas, Fill(), colors::kDim);
  dim.raycastTarget = true;
  layer = &dim.gameObject();
  // Created before the panel so that it lies behind it; being 8 larger each way, it shows as a
  // border 4 wide.
  Panel("Frame", dim.transform(), At({0.5f, 0.5f}, {0, 0}, size + Vector2{8.0f}), colors::kFrame);
  // BuildRankScreen looks this child up by the name "Panel", so renaming it breaks that lookup.
  return Panel("Panel", dim.transform(), At({0.5f, 0.5f}, {0, 0}, size), colors::kPanel).transform();
}

engine::GameObject& RankBadge(std::string_view name, engine::Transform& parent, const Placement& placement,
                              int rankIndex) {
  engine::ui::Image& rim = Panel(name, parent, placement, Color{0.05f, 0.05f, 0.05f, 1.0f});
  Placement inner = Fill();
  inner.size = {-8.0f, -8.0f};
  engine::ui::Image& shield = Panel("Shield", rim.transform(), inner, TierColor(rankIndex));
  // The numeral scales with the badge's height, rounded down: a height of 110 gives 49.5, hence
  // size 49.
  Label("Numeral", shield.transform(), Fill(), Numeral(rankIndex), static_cast<int>(placement.size.y * 0.45f),
        TextAnchor::MiddleCenter, Color{0.08f, 0.08f, 0.08f, 1.0f});
  return rim.gameObject();
}

int RankCount(const game::RankManager& rank) {
  constexpr int kUsualRankCount = 10;
  const game::RankDatabase* table = rank.rankDatabase;
  // A missing table and an empty one both fall back to ten, so the displays still get badges.
  return table && !table->ranks.empty() ? static_cast<int>(table->ranks.size()) : kUsualRankCount;
}

engine::ui::Image& FillBar(std::string_view name, engine::Transform& parent, const Placement& placement,
                           const Color& fill) {
  engine::ui::Image& track = Panel(name, parent, placement, Color{0.0f, 0.0f, 0.0f, 0.6f});
  engine::ui::Image& bar = Panel("Fill", track.transform(), Fill(), fill);
  bar.type = engine::ui::ImageType::Filled;
  bar.fillMethod = engine::ui::FillMethod::Horizontal;
  bar.SetFillAmount(0.0f);
  return bar;
}

}  // namespace content::hud
