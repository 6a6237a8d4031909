/*
 * Builds the advertisement objects once, on the first show, and from then on switches them on and
 * off, replacing only the creative inside each slot. Touches on the slots and the close control go
 * out through the two listeners; the overlay itself never decides to close anything. The
 * full-screen part expects ShowFullScreen first, then SetCountdown for each new second, then
 * HideFullScreen. Calls that only hide or recolour do nothing to objects that aren't built yet.
 */
#include "engine/ads/AdOverlay.h"

#include <fmt/format.h>

#include "engine/ads/AdCreativePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// Each size serves both as the slot's rectangle and as the size given to BuildCreativePanel, where
// its ratio selects the layout and its height the font sizes.
constexpr Vector2 kFullScreenCreativeSize{1400.0f, 800.0f};
constexpr Vector2 kBannerSize{728.0f, 90.0f};
constexpr Vector2 kMRecSize{300.0f, 250.0f};

GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size) {
  GameObject& object = CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  // Both anchors are the same point, so the size delta is the element's full size and the position
  // is an offset from that point.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

// `height` is added to the height between the anchors: with both at the bottom edge it is the
// whole height, as for the 90-unit strip, and with anchors covering the parent, 0 means as tall as
// the parent. The pivot at the bottom makes the element grow upwards.
GameObject& StretchedElement(const char* name, GameObject& parent, Vector2 from, Vector2 to, float height) {
  GameObject& object = CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<ui::RectTransform>();
  rect.SetAnchors(from, to);
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({0.0f, height});
  return object;
}

ui::Text& AddLabel(GameObject& object, int fontSize, ui::TextAnchor alignment) {
  auto& label = object.AddComponent<ui::Text>();
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}

void Replace(Ref<GameObject>& creative, GameObject& slot, const AdCreative& content, Vector2 size, bool background) {
  // The earlier creative has to go first, or the new one would be stacked on it in the same slot.
  // On the first show there is none.
  if (GameObject* old = creative.get()) Destroy(*old);
  creative = BuildCreativePanel(slot, content, size, background);
}

}  // namespace

void AdOverlay::EnsureBuilt() {
  if (root_) return;
  GameObject& root = CreateObject("AdProvider");
  DontDestroyOnLoad(root);
  auto& canvas = root.AddComponent<ui::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  auto& events = root.AddComponent<ui::EventSystem>();
  // The arrow keys would move the focus onto the game's buttons under the backdrop; the provider takes
  // Escape and Return itself.
  events.navigationKeys = false;
  events.SetEnabled(false);
  root_ = root;
  eventSystem_ = events;
  BuildFullScreen(root);
  // BuildView reads bannerBackground_, so a colour set before anything was built still reaches the
  // strip.
  banner_ = BuildView(root, AdFormat::Banner);
  mrec_ = BuildView(root, AdFormat::MRec);
}

void AdOverlay::BuildFullScreen(GameObject& canvas) {
  GameObject& screen = CreateObject("FullScreenAd", &canvas.transform());
  auto& rect = screen.AddComponent<ui::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  // The backdrop stops every touch, so nothing of the game under it can be used.
  screen.AddComponent<ui::Image>().color = {0.02f, 0.02f, 0.03f, 0.94f};

  GameObject& slot = Element("Slot", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, kFullScreenCreativeSize);
  slot.AddComponent<ui::Button>();  // its click names the format on screen, set at each show

  AddLabel(Element("Badge", screen, {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -30.0f}, {200.0f, 60.0f}), 36,
           ui::TextAnchor::MiddleLeft)
      .SetText("Ad");
  // Both are anchored to the top right corner: the close control covers 30 to 120 units from the
  // right edge and this label ends at 150, leaving a gap of 30.
  countdown_ = AddLabel(Element("Countdown", screen, {1.0f, 1.0f}, {1.0f, 1.0f}, {-150.0f, -30.0f}, {520.0f, 90.0f}),
                        44, ui::TextAnchor::MiddleRight);

  GameObject& close = Element("Close", screen, {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, {90.0f, 90.0f});
  close.AddComponent<ui::Image>().color = {0.92f, 0.92f, 0.92f, 1.0f};
  auto& button = close.AddComponent<ui::Button>();
  // The listener is called without a check, so it must be set, and the captured `this` means the
  // overlay must stay at its address while the button exists.
  button.onClick.AddListener([this] { listeners_.closePressed(); });
  auto& cross =
      AddLabel(StretchedElement("Label", close, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f), 56, ui::TextAnchor::MiddleCenter);
  cross.SetText("X");
  cross.color = ui::Color{0.0f, 0.0f, 0.0f, 1.0f};
  close_ = button;

  fullScreen_ = screen;
  slot_ = slot;
  screen.SetActive(false);
}

AdOverlay::View AdOverlay::BuildView(GameObject& canvas, AdFormat format) {
  View view;
  const bool banner = format == AdFormat::Banner;
  // The banner's background colour fills the whole strip along the bottom; the medium rectangle has none.
  GameObject& strip = banner ? StretchedElement("BannerStrip", canvas, {0.0f, 0.0f}, {1.0f, 0.0f}, kBannerSize.y)
                             : Element("MRecSpace", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kMRecSize);
  auto& background = strip.AddComponent<ui::Image>();
  background.color = banner ? bannerBackground_ : ui::Color{0.0f};
  // The strip is as wide as the screen but the banner is not; touches beside the banner pass
  // through to the game.
  background.raycastTarget = false;
  GameObject& slot = banner ? Element("Banner", strip, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, kBannerSize)
                            : Element("MRec", strip, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kMRecSize);
  // A view's slot belongs to one format for good, so this listener is added once, unlike the
  // full-screen slot's.
  slot.AddComponent<ui::Button>().onClick.AddListener([this, format] { listeners_.adClicked(format); });
  strip.SetActive(false);
  view.strip = strip;
  view.slot = slot;
  return view;
}

void AdOverlay::ShowFullScreen(AdFormat format, const AdCreative& creative) {
  EnsureBuilt();
  Replace(creative_, *slot_, creative, kFullScreenCreativeSize, true);
  // Interstitial and rewarded advertisements share this button. Without the removal, a second show
  // would report each click twice, once under the earlier format.
  slot_->GetComponent<ui::Button>()->onClick.RemoveAllListeners();
  slot_->GetComponent<ui::Button>()->onClick.AddListener([this, format] { listeners_.adClicked(format); });
  fullScreen_->SetActive(true);
  eventSystem_->SetEnabled(true);
}

void AdOverlay::SetCountdown(AdFormat format, int secondsLeft) {
  if (!fullScreen_) return;
  const bool rewarded = format == AdFormat::Rewarded;
  // The control keeps its state from the previous advertisement, so this has to be called right
  // after each ShowFullScreen. With 5 seconds left an interstitial hides it; at 0 it appears and
  // the text is emptied.
  close_->gameObject().SetActive(rewarded || secondsLeft <= 0);
  if (secondsLeft > 0) {
    countdown_->SetText(rewarded ? fmt::format("Reward in {}", secondsLeft) : fmt::format("Close in {}", secondsLeft));
  } else {
    countdown_->SetText(rewarded ? "Reward earned" : "");
  }
}

void AdOverlay::HideFullScreen() {
  if (!fullScreen_) return;
  // The creative stays in its slot, inactive, until the next show replaces it.
  fullScreen_->SetActive(false);
  eventSystem_->SetEnabled(false);
}

void AdOverlay::SetViewBackground(AdFormat format, const ui::Color& color) {
  if (format != AdFormat::Banner) return;
  // Stored even when the strip doesn't exist yet, for BuildView to pick up.
  bannerBackground_ = color;
  if (banner_.strip) banner_.strip->GetComponent<ui::Image>()->color = color;
}

void AdOverlay::SetViewShown(AdFormat format, bool shown, const AdCreative& creative) {
  EnsureBuilt();
  View& view = ViewOf(format);
  // Only the step from hidden to shown changes the creative; showing a view that is already up
  // keeps the one on screen, and hiding ignores `creative`.
  if (shown && !viewShown(format)) {
    Replace(view.creative, *view.slot, creative, format == AdFormat::Banner ? kBannerSize : kMRecSize, true);
  }
  view.strip->SetActive(shown);
}

ui::Button* AdOverlay::closeControl() const {
  if (!fullScreen_ || !fullScreen_->activeInHierarchy()) return nullptr;
  ui::Button* button = close_.get();
  // Also null while an interstitial is still counting down, because its control is inactive then.
  return button != nullptr && button->gameObject().activeInHierarchy() ? button : nullptr;
}

ui::Text* AdOverlay::countdownLabel() const { return countdown_.get(); }

GameObject* AdOverlay::view(AdFormat format) const { return ViewOf(format).slot.get(); }

bool AdOverlay::viewShown(AdFormat format) const {
  const GameObject* strip = ViewOf(format).strip.get();
  // Reads the strip's own flag, the one SetViewShown sets; false before anything is built.
  return strip != nullptr && strip->activeSelf();
}

}  // namespace engine::ads
