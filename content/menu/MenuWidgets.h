#pragma once
// Builders shared by the splash, menu and loading scenes: a scene's camera and screen canvas, the
// game's logo (a painted emblem with the name beside it), labelled buttons and thin frames. Laid out
// at 1920 x 1080 reference pixels, so they read the same at 1280 x 720.

#include <string_view>

#include "content/presentation/UiElements.h"
#include "engine/ui/Button.h"

namespace engine {
class World;
}

namespace content::menu_widgets {

namespace palette {
inline const engine::ui::Color kNight{0.05f, 0.06f, 0.07f, 1.0f};
inline const engine::ui::Color kPanel{0.11f, 0.13f, 0.12f, 0.96f};
inline const engine::ui::Color kHazard{0.96f, 0.72f, 0.12f, 1.0f};
inline const engine::ui::Color kInk{0.95f, 0.95f, 0.92f, 1.0f};
inline const engine::ui::Color kDarkInk{0.07f, 0.07f, 0.07f, 1.0f};
inline const engine::ui::Color kMuted{0.62f, 0.66f, 0.64f, 1.0f};
inline const engine::ui::Color kAlert{0.85f, 0.16f, 0.12f, 1.0f};
}  // namespace palette

// A camera clearing to the night colour (the scenes have no world to draw) and a screen canvas.
engine::Transform& SceneCanvas(engine::World& world, std::string_view name, int sortingOrder = 0);

// The logo: the watchtower emblem and "EDGEWATCH" with its line beneath, centred in `placement`
// (about 1100 x 300 units).
engine::GameObject& Logo(std::string_view name, engine::Transform& parent, const ui_elements::Placement& placement);

// A button with a coloured face and a centred label; `labelColor` reads on `face`.
engine::ui::Button& LabelledButton(std::string_view name, engine::Transform& parent,
                                   const ui_elements::Placement& placement, std::string_view text,
                                   const engine::ui::Color& face = palette::kHazard,
                                   const engine::ui::Color& labelColor = palette::kDarkInk, int fontSize = 44);

// A frame of four `thickness`-unit bars along the edges of the parent.
engine::GameObject& Frame(std::string_view name, engine::Transform& parent, float thickness,
                          const engine::ui::Color& color);

}  // namespace content::menu_widgets
