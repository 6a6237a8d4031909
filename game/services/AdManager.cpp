/*
 * Keeps one ad manager alive across scenes and runs the full-screen ads, the banner and the medium
 * rectangle through the engine's ad service. Start subscribes to the service, whose initialisation
 * callback sets up the formats; after that, ad events drive reloading, retries and reward payment.
 * The full-screen formats share suppressAppOpenAd: it is raised before a show, lowered at once
 * when the display fails, and lowered after a delay when the ad closes. A rewarded request
 * remembers who asked and which reward is due until the reward event arrives.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

using engine::ads::AdErrorCode;
using engine::ads::AdErrorName;
using engine::ads::AdFormat;

AdManager* AdManager::Instance = nullptr;

// Doubles the wait with each failure in a row and caps the exponent at 6: attempt 1 waits 2
// seconds, attempt 3 waits 8, and attempt 6 or later waits 64.
float AdManager::RetryDelaySeconds(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

engine::ads::AdService& AdManager::Service() const {
  return engine::Engine::Current().GetOrAddSystem<engine::ads::AdService>();
}

void AdManager::Awake() {
  // A later copy, such as one from a reloaded scene, removes itself and leaves Instance pointing
  // at the first.
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // A run started with the advertisements switched off behaves as the scene's NoAds switch.
  if (Service().config().adsOff) NoAds = true;
}

void AdManager::Start() {
  // The engine may still start a copy that removed itself in its awake; only the instance subscribes.
  if (Instance != this) return;
  engine::ads::AdService& service = Service();
  // Set before Initialize is called, so the callback is in place however soon the service
  // finishes. A service that is already up goes straight to the setup instead.
  service.onInitialized = [this] { OnServiceInitialized(); };
  if (service.initialized()) {
    OnServiceInitialized();
  } else {
    service.Initialize();
  }
}

void AdManager::OnDestroy() {
  if (Instance != this) return;  // a duplicate never subscribed to anything
  Instance = nullptr;
  // At engine shutdown there may be no current engine to ask. GetSystem is used below rather than
  // Service(), which would add a new ad service during teardown. The subscriptions must go because
  // their lambdas capture this object.
  if (!engine::Engine::HasCurrent()) return;
  if (auto* service = engine::Engine::Current().GetSystem<engine::ads::AdService>()) service->ClearSubscriptions();
}

void AdManager::OnServiceInitialized() {
  engine::Log::Info("[AdManager] Ad service initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  if (useBanner) InitializeBannerAds();
  if (useMrec) InitializeMRecAds();
  InitializeAppOpenAD();
}

// Interstitial

void AdManager::InitializeInterstitialAds() {
  // The handlers are filled in before the first load at the end, so its result cannot be missed.
  engine::ads::AdEvents& events = Service().events(AdFormat::Interstitial);
  events.onLoaded = [this] {
    engine::Log::Info("Interstitial loaded");
    interstitialRetryAttempt = 0;
  };
  events.onLoadFailed = [this](AdErrorCode error) { OnInterstitialLoadFailed(error); };
  events.onDisplayFailed = [this](AdErrorCode error) {
    engine::Log::Info("Interstitial failed to display with error code: {}", AdErrorName(error));
    // Nothing covered the screen, so the app-open ad is allowed again without the delay that
    // follows a closed ad.
    ClearSuppression();
    LoadInterstitial();
  };
  events.onHidden = [this] {
    engine::Log::Info("Interstitial dismissed");
    StartSuppressionReset();
    LoadInterstitial();
  };
  LoadInterstitial();
}

void AdManager::LoadInterstitial() { Service().Load(AdFormat::Interstitial, InterstitialAdUnitId); }

void AdManager::OnInterstitialLoadFailed(AdErrorCode error) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds. A successful
  // load sets the count back to zero.
  interstitialRetryAttempt += 1;
  engine::Log::Info("Interstitial failed to load with error code: {}", AdErrorName(error));
  // Drops a retry still waiting, so that at most one interstitial reload is pending.
  StopSequence(interstitialRetry_);
  interstitialRetry_ =
      StartSequence(LoadAfter(RetryDelaySeconds(interstitialRetryAttempt), &AdManager::LoadInterstitial));
}

void AdManager::ShowInterstitial() {
  if (NoAds || !Service().IsReady(AdFormat::Interstitial, InterstitialAdUnitId)) return;
  // Raised before Show, because the app may pause and resume around the ad, and OnApplicationPause
  // would then put an app-open ad on top of it.
  suppressAppOpenAd = true;
  Service().Show(AdFormat::Interstitial, InterstitialAdUnitId);
}

// Rewarded

void AdManager::InitializeRewardedAds() {
  engine::ads::AdEvents& events = Service().events(AdFormat::Rewarded);
  events.onLoaded = [this] {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  };
  events.onLoadFailed = [this](AdErrorCode error) { OnRewardedAdLoadFailed(error); };
  events.onDisplayFailed = [this](AdErrorCode error) {
    engine::Log::Info("Rewarded ad failed to display with error code: {}", AdErrorName(error));
    rewardGrantPending = false;  // an advertisement never seen pays nothing
    ClearSuppression();
    LoadRewardedAd();
  };
  events.onDisplayed = [] { engine::Log::Info("Rewarded ad displayed"); };
  events.onClicked = [] { engine::Log::Info("Rewarded ad clicked"); };
  // Closing leaves rewardGrantPending alone, so a reward event that arrives after the dismissal is
  // still paid.
  events.onHidden = [this] {
    engine::Log::Info("Rewarded ad dismissed");
    StartSuppressionReset();
    LoadRewardedAd();
  };
  events.onRewardReceived = [this] { OnRewardedAdReceivedReward(); };
  LoadRewardedAd();
}

void AdManager::LoadRewardedAd() { Service().Load(AdFormat::Rewarded, RewardedAdUnitId); }

void AdManager::OnRewardedAdLoadFailed(AdErrorCode error) {
  rewardedRetryAttempt += 1;
  engine::Log::Info("Rewarded ad failed to load with error code: {}", AdErrorName(error));
  StopSequence(rewardedRetry_);
  rewardedRetry_ = StartSequence(LoadAfter(RetryDelaySeconds(rewardedRetryAttempt), &AdManager::LoadRewardedAd));
}

void AdManager::ShowRewardedAd(engine::GameObject* economy) { RequestReward(economy, false); }

void AdManager::ShowDoubleRewardedAd(engine::GameObject* economy) { RequestReward(economy, true); }

// With NoAds the reward is paid at once without an ad. Otherwise nothing is paid here: the request
// is stored for OnRewardedAdReceivedReward, and if no ad is ready the call ends without changing
// any state.
void AdManager::RequestReward(engine::GameObject* economy, bool doubleIncome) {
  if (NoAds) {
    if (economy == nullptr) {
      engine::Log::Warning("[AdManager] A reward was asked for without an economy to pay it into");
      return;
    }
    Grant(*economy, doubleIncome);
    return;
  }
  if (!Service().IsReady(AdFormat::Rewarded, RewardedAdUnitId)) return;
  // The whole request is stored before Show, since the events that follow read it.
  economyManager = economy;
  suppressAppOpenAd = true;
  DoubleRewarded = doubleIncome;
  rewardGrantPending = true;
  Service().Show(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdManager::OnRewardedAdReceivedReward() {
  engine::Log::Info("Rewarded ad received reward");
  if (!rewardGrantPending) {
    engine::Log::Warning("[AdManager] A reward came with no rewarded ad waiting to pay; dropped");
    return;
  }
  // Cleared before paying, so a repeated reward event for the same ad is dropped by the check
  // above.
  rewardGrantPending = false;
  const bool doubleIncome = DoubleRewarded;
  DoubleRewarded = false;
  // The economy may have been destroyed while the ad played, for example by a scene change, so it
  // is looked up again here.
  engine::GameObject* economy = economyManager.get();
  if (economy == nullptr) {
    engine::Log::Warning("[AdManager] The economy that asked for the reward is gone; reward dropped");
    return;
  }
  Grant(*economy, doubleIncome);
}

void AdManager::Grant(engine::GameObject& economy, bool doubleIncome) {
  // The operations are found by name at run time, so renaming one on the economy's side breaks
  // payment without a compile error; the only sign is the warning below.
  const char* operation = doubleIncome ? "GrantDoubleIncome" : "GrantCashbackAndSave";
  if (!economy.SendMessage(operation)) {
    engine::Log::Warning("[AdManager] '{}' has no economy taking {}; reward dropped", economy.name(), operation);
  }
}

// Banner and medium rectangle

void AdManager::InitializeBannerAds() {
  engine::ads::AdEvents& events = Service().events(AdFormat::Banner);
  events.onLoaded = [] { engine::Log::Info("Banner ad loaded"); };
  events.onLoadFailed = [](AdErrorCode error) {
    engine::Log::Info("Banner ad failed to load with error code: {}", AdErrorName(error));
  };
  events.onClicked = [] { engine::Log::Info("Banner ad clicked"); };
  Service().CreateView(AdFormat::Banner, BannerAdUnitId, engine::ads::AdViewPosition::BottomCenter);
  Service().SetViewBackgroundColor(AdFormat::Banner, BannerColor);
}

void AdManager::InitializeMRecAds() {
  engine::ads::AdEvents& events = Service().events(AdFormat::MRec);
  events.onLoaded = [] { engine::Log::Info("MRec ad loaded"); };
  events.onLoadFailed = [](AdErrorCode error) {
    engine::Log::Info("MRec ad failed to load with error code: {}", AdErrorName(error));
  };
  events.onClicked = [] { engine::Log::Info("MRec ad clicked"); };
  Service().CreateView(AdFormat::MRec, MRecAdUnitId, engine::ads::AdViewPosition::BottomLeft);
}

void AdManager::ShowBanner() {
  // The showing flag makes repeated calls harmless: the service is told only when the state
  // changes. The other show and hide methods follow the same pattern.
  if (isBannerShowing || NoAds || !useBanner) return;
  Service().ShowView(AdFormat::Banner);
  isBannerShowing = true;
}

void AdManager::HideBanner() {
  if (!isBannerShowing || NoAds || !useBanner) return;
  Service().HideView(AdFormat::Banner);
  isBannerShowing = false;
}

void AdManager::ShowMrec() {
  if (isMRecShowing || NoAds || !useMrec) return;
  Service().ShowView(AdFormat::MRec);
  isMRecShowing = true;
}

void AdManager::HideMrec() {
  if (!isMRecShowing || NoAds || !useMrec) return;
  Service().HideView(AdFormat::MRec);
  isMRecShowing = false;
}

// App open

void AdManager::InitializeAppOpenAD() {
  engine::ads::AdEvents& events = Service().events(AdFormat::AppOpen);
  // A closed app-open ad also starts the delay, so the resume that may follow its closing does not
  // bring up another.
  events.onHidden = [this] {
    StartSuppressionReset();
    Service().Load(AdFormat::AppOpen, AppOpenAdUnitId);
  };
  // Without this a failed display would leave the suppression on for good.
  events.onDisplayFailed = [this](AdErrorCode error) {
    engine::Log::Info("App open ad failed to display with error code: {}", AdErrorName(error));
    ClearSuppression();
    Service().Load(AdFormat::AppOpen, AppOpenAdUnitId);
  };
  ShowAppOpenAdIfReady();
}

// Either shows a ready ad or asks for a load, so a call that finds nothing ready prepares the ad
// for a later resume.
void AdManager::ShowAppOpenAdIfReady() {
  // Right after another full-screen advertisement (or while one is up) the player gets none.
  if (!NoAds && !suppressAppOpenAd && Service().IsReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
    suppressAppOpenAd = true;
    Service().Show(AdFormat::AppOpen, AppOpenAdUnitId);
    return;
  }
  Service().Load(AdFormat::AppOpen, AppOpenAdUnitId);
}

void AdManager::OnApplicationPause(bool paused) {
  if (Instance != this) return;
  // Acts on resuming only; going into the background passes true and is ignored.
  if (!paused && !suppressAppOpenAd) ShowAppOpenAdIfReady();
}

// Suppression of the app-open advertisement

void AdManager::ClearSuppression() {
  // Stops the running countdown as well, or it would fire later and lower the flag during another
  // ad.
  StopSequence(suppressionReset_);
  suppressAppOpenAd = false;
}

void AdManager::StartSuppressionReset() {
  // Restarts the countdown, so the quiet time is measured from the latest closed ad.
  StopSequence(suppressionReset_);
  suppressionReset_ = StartSequence(ClearSuppressionLater());
}

engine::Sequence AdManager::ClearSuppressionLater() {
  // Real time: a game left paused on a menu must not keep the suppression for good.
  co_await engine::WaitForSecondsRealtime(kAppOpenSuppressionSeconds);
  suppressAppOpenAd = false;
}

// Takes the load step as a member pointer so that interstitial and rewarded retries share one
// wait. The caller keeps the sequence handle and can cancel the retry through it.
engine::Sequence AdManager::LoadAfter(float seconds, void (AdManager::*load)()) {
  co_await engine::WaitForSeconds(seconds);
  (this->*load)();
}

}  // namespace game
