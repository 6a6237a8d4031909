/*
 * Creates interface objects in layers: Fill and At compute a placement, Element applies it to a
 * new child object, and Panel and Label add a graphic to that element.
 */
#include "content/presentation/UiElements.h"

#include <string>

#include "engine/core/World.h"

namespace content::ui_elements {

Placement Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

// Using one point for both anchors and the pivot measures position from a parent's corner to the
// element's same corner. With corner {1, 1}, position {-90, -80} and size {700, 48} in a parent
// 1920 wide, the element spans x 1130 to 1830.
Placement At(engine::Vector2 corner, engine::Vector2 position, engine::Vector2 size) {
  return {corner, corner, corner, position, size};
}

engine::GameObject& Element(std::string_view name, engine::Transform& parent, const Placement& placement) {
  engine::GameObject& object = parent.gameObject().world().CreateObject(std::string(name), &parent);
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(placement.anchorMin, placement.anchorMax);
  rect.SetPivot(placement.pivot);
  rect.SetAnchoredPosition(placement.position);
  // The size is added to the span between the anchors, so zero means the parent's full size under
  // Fill.
  rect.SetSizeDelta(placement.size);
  return object;
}

engine::ui::Image& Panel(std::string_view name, engine::Transform& parent, const Placement& placement,
                         const engine::ui::Color& color) {
  auto& image = Element(name, parent, placement).AddComponent<engine::ui::Image>();
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

engine::ui::Text& Label(std::string_view name, engine::Transform& parent, const Placement& placement,
                        std::string_view text, int fontSize, engine::ui::TextAnchor alignment,
                        const engine::ui::Color& color) {
  auto& label = Element(name, parent, placement).AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

}  // namespace content::ui_elements
