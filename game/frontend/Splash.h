#pragma once
// The first scene: the game's logo comes in, holds, goes out with its closing sound, an app-open
// advertisement is offered, and the menu follows through the loading scene: nine seconds in all.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Splash : public engine::Component {
 public:
  static constexpr float kBeforeLogo = 0.5f;    // seconds of black before the logo
  static constexpr float kLogoShown = 4.5f;     // seconds the logo holds
  static constexpr float kAfterLogo = 3.0f;     // seconds between the logo's exit and the ad
  static constexpr float kAfterAdOffer = 1.0f;  // seconds between the ad offer and the menu

  engine::AudioSource* OutClip = nullptr;  // the logo's closing sound
  engine::GameObject* Torvik = nullptr;    // the logo; its PanelAnimator carries the out-animation

  void Start() override;

  // Writes "Menu" as the loading scene's target and loads "Loading".
  void LoadMenu();
  // Cuts what is left of the splash's waits short (the player skips it): the app-open advertisement
  // is still offered when it has not been yet, and the menu loads at once. Once the menu is on its
  // way, nothing more happens.
  void SkipWaits();

 private:
  engine::Sequence PlaySplash();
  void TakeLogoOut();
  void OfferAppOpenAd();

  bool adOffered_ = false;
  bool menuAsked_ = false;
};

}  // namespace game
