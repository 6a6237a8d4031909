#pragma once
// Small builders for interface elements on a screen canvas laid out at 1920 x 1080 reference pixels.
// Overlay graphics never take touches, so the player's look and the controls below keep them.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui_elements {

// Where an element sits in its parent: anchors and pivot as fractions, position and size in units.
struct Placement {
  engine::Vector2 anchorMin{0.5f};
  engine::Vector2 anchorMax{0.5f};
  engine::Vector2 pivot{0.5f};
  engine::Vector2 position{0.0f};
  engine::Vector2 size{100.0f};
};

// Stretched over the whole parent.
Placement Fill();
// Fixed size, anchored and pivoted at the same point of the parent (0,0 lower-left, 1,1 upper-right).
Placement At(engine::Vector2 corner, engine::Vector2 position, engine::Vector2 size);

engine::GameObject& Element(std::string_view name, engine::Transform& parent, const Placement& placement);
engine::ui::Image& Panel(std::string_view name, engine::Transform& parent, const Placement& placement,
                         const engine::ui::Color& color);
engine::ui::Text& Label(std::string_view name, engine::Transform& parent, const Placement& placement,
                        std::string_view text, int fontSize, engine::ui::TextAnchor alignment,
                        const engine::ui::Color& color = engine::ui::Color{1.0f, 1.0f, 1.0f, 1.0f});

}  // namespace content::ui_elements
