#include "engine/ads/AdCreativePanel.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// A child stretched between two corners given in fractions of its parent.
GameObject& Stretched(const char* name, GameObject& parent, Vector2 from, Vector2 to) {
  GameObject& object = CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(from, to);
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

ui::Text& Label(const char* name, GameObject& parent, Vector2 from, Vector2 to, const std::string& text, float fontSize,
                const ui::Color& color, ui::TextAnchor alignment) {
  auto& label = Stretched(name, parent, from, to).AddComponent<ui::Text>();
  label.SetText(text);
  label.fontSize = static_cast<int>(fontSize);
  label.color = color;
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

}  // namespace

AdCreative PlaceholderCreative() {
  AdCreative creative;
  creative.headline = "Advertisement";
  creative.body = "Your message here";
  creative.callToAction = "Learn more";
  return creative;
}

GameObject& BuildCreativePanel(GameObject& panel, const AdCreative& creative, float height, bool showBackground) {
  GameObject& root = Stretched("Creative", panel, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto& background = root.AddComponent<ui::Image>();
  background.color = showBackground ? creative.background : ui::Color{0.0f};

  // A strip (the banner) puts everything on one line; taller spaces stack headline, copy and action.
  const bool strip = height < 120.0f;
  auto& picture = Stretched("Picture", root, {0.02f, 0.08f}, {strip ? 0.14f : 0.36f, 0.92f}).AddComponent<ui::Image>();
  picture.raycastTarget = false;
  if (creative.picture) {
    picture.sprite = std::make_shared<ui::Sprite>(ui::Sprite::Whole(creative.headline, creative.picture));
  } else {
    picture.color = creative.accent;
  }

  if (strip) {
    Label("Headline", root, {0.17f, 0.1f}, {0.72f, 0.9f}, creative.headline, height * 0.4f, creative.textColor,
          ui::TextAnchor::MiddleLeft);
    auto& action = Stretched("Action", root, {0.74f, 0.2f}, {0.98f, 0.8f}).AddComponent<ui::Image>();
    action.color = creative.accent;
    action.raycastTarget = false;
    Label("Label", action.gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, creative.callToAction, height * 0.3f,
          creative.background, ui::TextAnchor::MiddleCenter);
    return root;
  }
  Label("Headline", root, {0.4f, 0.6f}, {0.97f, 0.92f}, creative.headline, height * 0.09f, creative.textColor,
        ui::TextAnchor::MiddleLeft);
  Label("Body", root, {0.4f, 0.34f}, {0.97f, 0.6f}, creative.body, height * 0.05f, creative.textColor,
        ui::TextAnchor::UpperLeft);
  auto& action = Stretched("Action", root, {0.4f, 0.08f}, {0.75f, 0.26f}).AddComponent<ui::Image>();
  action.color = creative.accent;
  action.raycastTarget = false;
  Label("Label", action.gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, creative.callToAction, height * 0.06f,
        creative.background, ui::TextAnchor::MiddleCenter);
  return root;
}

}  // namespace engine::ads
