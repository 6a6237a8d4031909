/*
 * Runs the splash as one timed sequence, with a skip that can replace what remains of it. Two
 * flags record how far it has come, the advertisement offered and the menu asked for, so the skip
 * does only the steps still open. Both routes end in LoadMenu.
 */
#include "game/frontend/Splash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/ui/PanelAnimator.h"
#include "game/frontend/Loading.h"
#include "game/services/AdManager.h"

namespace game {

void Splash::Start() {
  engine::Application::SetKeepScreenAwake(true);
  StartSequence(PlaySplash());
}

engine::Sequence Splash::PlaySplash() {
  co_await engine::WaitForSeconds(kBeforeLogo);
  if (Torvik) {
    Torvik->SetActive(true);
  } else {
    engine::Log::Error("Splash on '{}' has no logo (Torvik); the splash runs without it", gameObject().name());
  }
  co_await engine::WaitForSeconds(kLogoShown);
  TakeLogoOut();
  co_await engine::WaitForSeconds(kAfterLogo);
  OfferAppOpenAd();
  co_await engine::WaitForSeconds(kAfterAdOffer);
  LoadMenu();
}

void Splash::TakeLogoOut() {
  if (Torvik) {
    // Without an animator there is no out-animation to play, so the logo is switched off at once.
    if (auto* animator = Torvik->GetComponent<engine::ui::PanelAnimator>()) {
      animator->PlayOut();
    } else {
      Torvik->SetActive(false);
    }
  }
  if (OutClip) {
    OutClip->Play();
  } else {
    engine::Log::Warning("Splash on '{}' has no OutClip; the logo leaves in silence", gameObject().name());
  }
}

// The ad component returns at once whether it shows an advertisement or not; the splash keeps its
// own clock either way.
void Splash::OfferAppOpenAd() {
  // Set before the manager is looked up, so an offer made without one still counts and a skip
  // doesn't repeat it.
  adOffered_ = true;
  if (AdManager* ads = AdManager::Instance) {
    ads->ShowAppOpenAdIfReady();
  } else {
    engine::Log::Error("Splash: there is no AdManager; no app-open advertisement is offered");
  }
}

void Splash::SkipWaits() {
  if (menuAsked_) return;
  // The sequence must stop first; left waiting, it could offer the advertisement or load the menu
  // a second time.
  StopAllSequences();
  if (!adOffered_) OfferAppOpenAd();
  LoadMenu();
}

void Splash::LoadMenu() {
  menuAsked_ = true;
  Loading::Level = "Menu";
  engine::Scenes::LoadScene("Loading");
}

}  // namespace game
