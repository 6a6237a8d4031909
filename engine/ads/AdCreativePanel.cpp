/*
 * Turns a creative into images and texts under one stretched root, picking one of three
 * arrangements from the ratio of the width and height it is given. Rectangles are set by anchor
 * fractions and so follow the panel, but font sizes are worked out once from the height passed in,
 * so that size has to match the panel. The picture, texts and action ignore raycasts, leaving
 * touches to the elements behind them.
 */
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
  // The size delta is added to the area between the anchors, so zero keeps the rectangle exactly
  // on the fractions.
  rect.SetSizeDelta({0.0f, 0.0f});
  return object;
}

ui::Text& Label(const char* name, GameObject& parent, Vector2 from, Vector2 to, const std::string& text, float fontSize,
                const ui::Color& color, ui::TextAnchor alignment) {
  auto& label = Stretched(name, parent, from, to).AddComponent<ui::Text>();
  label.SetText(text);
  // Cut down, not rounded: a height of 250 times 0.09 is 22.5 and gives a font size of 22.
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

namespace {

ui::Image& Picture(GameObject& root, const AdCreative& creative, Vector2 from, Vector2 to) {
  auto& picture = Stretched("Picture", root, from, to).AddComponent<ui::Image>();
  picture.raycastTarget = false;
  if (creative.picture) {
    picture.sprite = std::make_shared<ui::Sprite>(ui::Sprite::Whole(creative.headline, creative.picture));
  } else {
    picture.color = creative.accent;
  }
  return picture;
}

void Action(GameObject& root, const AdCreative& creative, Vector2 from, Vector2 to, float fontSize) {
  auto& action = Stretched("Action", root, from, to).AddComponent<ui::Image>();
  action.color = creative.accent;
  action.raycastTarget = false;
  // The text takes the background colour because the face under it is already the accent, so the
  // two colours must differ enough to read.
  Label("Label", action.gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, creative.callToAction, fontSize, creative.background,
        ui::TextAnchor::MiddleCenter);
}

}  // namespace

GameObject& BuildCreativePanel(GameObject& panel, const AdCreative& creative, Vector2 size, bool showBackground) {
  GameObject& root = Stretched("Creative", panel, {0.0f, 0.0f}, {1.0f, 1.0f});
  root.AddComponent<ui::Image>().color = showBackground ? creative.background : ui::Color{0.0f};
  const float height = size.y;

  // 728 by 90 passes, as 728 exceeds 270. 300 by 250 goes on to the next test, where 300 is below
  // 400. 1400 by 800 fails both and gets the large layout.
  if (size.x > 3.0f * size.y) {  // a banner strip
    Picture(root, creative, {0.02f, 0.08f}, {0.14f, 0.92f});
    Label("Headline", root, {0.17f, 0.1f}, {0.72f, 0.9f}, creative.headline, height * 0.4f, creative.textColor,
          ui::TextAnchor::MiddleLeft);
    Action(root, creative, {0.74f, 0.2f}, {0.98f, 0.8f}, height * 0.3f);
    return root;
  }
  if (size.x < 1.6f * size.y) {  // a medium rectangle
    // Anchor heights count from the bottom, so the picture is on top and the action lowest. The
    // body copy is left out here and in the strip.
    Picture(root, creative, {0.06f, 0.44f}, {0.94f, 0.94f});
    Label("Headline", root, {0.04f, 0.26f}, {0.96f, 0.42f}, creative.headline, height * 0.09f, creative.textColor,
          ui::TextAnchor::MiddleCenter);
    Action(root, creative, {0.2f, 0.05f}, {0.8f, 0.22f}, height * 0.07f);
    return root;
  }
  Picture(root, creative, {0.02f, 0.08f}, {0.36f, 0.92f});
  Label("Headline", root, {0.4f, 0.6f}, {0.97f, 0.92f}, creative.headline, height * 0.09f, creative.textColor,
        ui::TextAnchor::MiddleLeft);
  Label("Body", root, {0.4f, 0.34f}, {0.97f, 0.6f}, creative.body, height * 0.05f, creative.textColor,
        ui::TextAnchor::UpperLeft);
  Action(root, creative, {0.4f, 0.08f}, {0.75f, 0.26f}, height * 0.06f);
  return root;
}

}  // namespace engine::ads
