#pragma once
// The provider's interface objects: one screen canvas drawn over everything the game shows, holding
// the full-screen advertisement (backdrop, creative, countdown, close control), the banner strip at
// the bottom centre and the medium rectangle at the bottom left. The objects survive scene loads and
// are built the first time an advertisement needs them.
//
// While a full-screen advertisement is up its backdrop takes every touch, and the overlay's own event
// system (switched on only then) delivers them, so the close control works in scenes without one.

#include <functional>

#include "engine/ads/AdCreative.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Handles.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class EventSystem;
class Image;
class Text;
}  // namespace engine::ui

namespace engine::ads {

class AdOverlay {
 public:
  struct Listeners {
    std::function<void()> closePressed;
    std::function<void(AdFormat)> adClicked;
  };
  static constexpr int kSortingOrder = 32000;  // over every canvas of the game

  explicit AdOverlay(Listeners listeners) : listeners_(std::move(listeners)) {}

  void ShowFullScreen(AdFormat format, const AdCreative& creative);
  // Shows the seconds left (`secondsLeft` > 0), then the close control; a rewarded ad keeps its close
  // control from the start (closing early forfeits the reward) and says when the reward is earned.
  void SetCountdown(AdFormat format, int secondsLeft);
  void HideFullScreen();

  void SetViewBackground(AdFormat format, const ui::Color& color);
  // Puts the view on screen with `creative`, or takes it off.
  void SetViewShown(AdFormat format, bool shown, const AdCreative& creative);

  // The close control of the full-screen advertisement, or nullptr when none is up.
  ui::Button* closeControl() const;
  ui::Text* countdownLabel() const;
  GameObject* view(AdFormat format) const;
  bool viewShown(AdFormat format) const;

 private:
  struct View {
    Ref<GameObject> strip;
    Ref<GameObject> slot;
    Ref<GameObject> creative;
  };
  void EnsureBuilt();
  void BuildFullScreen(GameObject& canvas);
  View BuildView(GameObject& canvas, AdFormat format);
  View& ViewOf(AdFormat format) { return format == AdFormat::Banner ? banner_ : mrec_; }
  const View& ViewOf(AdFormat format) const { return format == AdFormat::Banner ? banner_ : mrec_; }

  Listeners listeners_;
  Ref<GameObject> root_;
  Ref<GameObject> fullScreen_;
  Ref<GameObject> slot_;
  Ref<GameObject> creative_;
  Ref<ui::Text> countdown_;
  Ref<ui::Button> close_;
  Ref<ui::EventSystem> eventSystem_;
  View banner_;
  View mrec_;
  ui::Color bannerBackground_{0.0f};
};

}  // namespace engine::ads
