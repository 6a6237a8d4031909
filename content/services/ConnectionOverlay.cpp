/*
 * Builds the connectivity check with its two full-screen panels, both hidden at first, on one
 * canvas. Small helpers stack up the interface: Box places an object, Label and LabelledButton
 * build on it, and FullScreen makes the dimmed backdrops. AddConnectivityCheck ties them to the
 * component, whose methods the popup's buttons call. A probe list set beforehand is applied while
 * the check is being built.
 */
#include "content/services/ConnectionOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CheckConnection.h"

namespace content {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;

constexpr int kOverEverything = 1000;  // the popup covers every other canvas
const ui::Color kDim{0.0f, 0.0f, 0.0f, 0.75f};
const ui::Color kPanel{0.12f, 0.14f, 0.13f, 0.96f};
const ui::Color kButton{0.85f, 0.62f, 0.12f, 1.0f};
const ui::Color kInk{0.95f, 0.95f, 0.92f, 1.0f};

// The list lives in a function-local static, so it is constructed on first use, whichever of the
// setter or the builder comes first.
std::vector<std::string>& ProbeUrlsOverride() {
  static std::vector<std::string> urls;
  return urls;
}

GameObject& FullScreen(engine::World& world, const char* name, GameObject& parent) {
  GameObject& object = world.CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the backdrop follow its parent's size.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  object.AddComponent<ui::Image>().color = kDim;  // also takes every touch meant for what lies below
  return object;
}

GameObject& Box(engine::World& world, const char* name, GameObject& parent, Vector2 position, Vector2 size) {
  GameObject& object = world.CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

ui::Text& Label(engine::World& world, GameObject& parent, const char* text, int fontSize, Vector2 position,
                Vector2 size) {
  auto& label = Box(world, "Text", parent, position, size).AddComponent<ui::Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.alignment = ui::TextAnchor::MiddleCenter;
  label.color = kInk;
  // The text lets touches through, so a press on a button's caption reaches the button beneath it.
  label.raycastTarget = false;
  return label;
}

ui::Button& LabelledButton(engine::World& world, const char* name, const char* text, GameObject& parent,
                           Vector2 position) {
  GameObject& object = Box(world, name, parent, position, {300.0f, 90.0f});
  object.AddComponent<ui::Image>().color = kButton;
  auto& button = object.AddComponent<ui::Button>();
  // Label returns its text, which lets the caption swap the light default ink for a dark one that
  // reads on the amber button.
  Label(world, object, text, 40, {0.0f, 0.0f}, {300.0f, 90.0f}).color = {0.08f, 0.08f, 0.08f, 1.0f};
  return button;
}

GameObject& ConnectingOverlay(engine::World& world, GameObject& canvas) {
  GameObject& overlay = FullScreen(world, "ConnectingUI", canvas);
  Label(world, overlay, "Connecting...", 56, {0.0f, 0.0f}, {900.0f, 120.0f});
  overlay.SetActive(false);
  return overlay;
}

// Needs the check component to exist already, since the buttons' listeners and the retryButton
// field are tied to it here.
GameObject& RetryPopup(engine::World& world, GameObject& canvas, game::CheckConnection& check) {
  GameObject& popup = FullScreen(world, "RetryPopup", canvas);
  GameObject& panel = Box(world, "Panel", popup, {0.0f, 0.0f}, {900.0f, 480.0f});
  panel.AddComponent<ui::Image>().color = kPanel;
  Label(world, panel, "<b>No internet connection</b>", 52, {0.0f, 140.0f}, {860.0f, 90.0f});
  Label(world, panel, "Check your connection and try again.", 34, {0.0f, 50.0f}, {860.0f, 70.0f});
  // The two buttons stand 340 units apart and are 300 wide, which leaves a gap of 40 between them.
  ui::Button& retry = LabelledButton(world, "RetryButton", "Retry", panel, {-170.0f, -120.0f});
  ui::Button& offline = LabelledButton(world, "PlayOfflineButton", "Play offline", panel, {170.0f, -120.0f});
  // The listener holds a reference to the check, so the component must outlive any press of this
  // button.
  retry.onClick.AddListener([&check] { check.RetryNow(); });
  offline.onClick.AddListener([&check] { check.PlayOffline(); });
  check.retryButton = &retry;
  popup.SetActive(false);
  return popup;
}

}  // namespace

// Has to run before the first AddConnectivityCheck: the list is read only while the check is
// built, and a later call returns the living instance without looking at it.
void SetProbeUrlsOverride(std::vector<std::string> urls) { ProbeUrlsOverride() = std::move(urls); }

game::CheckConnection& AddConnectivityCheck(engine::World& world) {
  // This return comes before BeginBuild, so no build is left open without its EndBuild.
  if (game::CheckConnection* existing = game::CheckConnection::Instance()) return *existing;
  world.BeginBuild();  // awake sees the finished panels and the probe list
  GameObject& root = world.CreateObject("CheckConnection");
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>().sortingOrder = kOverEverything;
  auto& check = root.AddComponent<game::CheckConnection>();
  check.connectingUI = &ConnectingOverlay(world, root);
  check.retryPopup = &RetryPopup(world, root, check);
  // An empty override leaves the component's own list in place.
  if (!ProbeUrlsOverride().empty()) check.urlsToCheck = ProbeUrlsOverride();
  world.EndBuild();
  return check;
}

}  // namespace content
