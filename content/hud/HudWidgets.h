#pragma once
// The pieces the gameplay interface is made of, on a screen canvas laid out at 1920 x 1080 reference
// pixels: controls with a face, a caption and an optional glyph, the highlight frame that points the
// player at a control, the overlay over a finished tool, hints, dimmed popups and the rank badge.

#include <string_view>

#include "content/menu/MenuWidgets.h"
#include "content/presentation/UiElements.h"
#include "engine/ui/Button.h"

namespace game {
class RankManager;
}

namespace content::hud {

namespace colors {
inline const engine::ui::Color kBar{0.06f, 0.08f, 0.08f, 0.88f};
inline const engine::ui::Color kControl{0.13f, 0.16f, 0.15f, 0.95f};
inline const engine::ui::Color kControlInk{0.95f, 0.95f, 0.92f, 1.0f};
inline const engine::ui::Color kCall{0.96f, 0.72f, 0.12f, 1.0f};
inline const engine::ui::Color kFrame{1.0f, 0.85f, 0.2f, 1.0f};
inline const engine::ui::Color kDone{0.0f, 0.0f, 0.0f, 0.62f};
inline const engine::ui::Color kTick{0.35f, 0.9f, 0.45f, 1.0f};
inline const engine::ui::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
inline const engine::ui::Color kPanel{0.1f, 0.12f, 0.11f, 0.97f};
inline const engine::ui::Color kMuted{0.7f, 0.74f, 0.7f, 1.0f};
inline const engine::ui::Color kSafe{0.25f, 0.78f, 0.35f, 1.0f};
inline const engine::ui::Color kQuarantine{1.0f, 0.75f, 0.1f, 1.0f};
inline const engine::ui::Color kLiquidation{0.9f, 0.2f, 0.18f, 1.0f};
}  // namespace colors

// A control: a face that takes the tap, its caption and, when given, a short glyph above it.
engine::ui::Button& Control(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement,
                            std::string_view caption, std::string_view glyph = {},
                            const engine::ui::Color& face = colors::kControl,
                            const engine::ui::Color& ink = colors::kControlInk);

// A glowing frame just outside `placement` (the control's own placement), on the control's parent so
// it can be shown without the control. Starts hidden; it takes no touches.
engine::GameObject& HighlightFrame(std::string_view name, engine::Transform& parent,
                                   const ui_elements::Placement& placement);

// The shade over a finished tool's control with a tick: a child of the control, hidden until the tool is done.
engine::GameObject& DisabledOverlay(std::string_view name, engine::ui::Button& control);

// A hint: a dark rounded strip with one line of text. Starts hidden; it takes no touches.
engine::GameObject& Hint(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement,
                         std::string_view text);

// A full-screen dim layer that takes every touch meant for what lies below, with a framed panel of
// `size` in its middle; returns the panel. `layer` is the object to show and hide.
engine::Transform& Popup(std::string_view name, engine::Transform& canvas, engine::Vector2 size,
                         engine::GameObject*& layer);

// A rank's badge: a shield in the colour of its tier with the rank's numeral.
engine::GameObject& RankBadge(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement,
                              int rankIndex);

// How many badges each rank display has: one per rank of the manager's table (ten without one).
int RankCount(const game::RankManager& rank);

// A horizontal bar: a dark track and its filled part, which is returned.
engine::ui::Image& FillBar(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement,
                           const engine::ui::Color& fill);

}  // namespace content::hud
