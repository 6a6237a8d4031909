#pragma once
// The game's one gateway to the ad service: keeps an interstitial and a rewarded advertisement
// loaded (reloading with a growing back-off after failures), shows the banner and the medium
// rectangle when the scene uses them, an app-open advertisement at start-up and on returning to the
// foreground, and pays a watched rewarded advertisement into the economy that asked for it.
//
// Process-wide: the first copy becomes `Instance` and survives scene loads; a later copy destroys its
// object in its own awake, before any of its callbacks run. Rewards reach the economy by message
// ("GrantDoubleIncome", "GrantCashbackAndSave") on the object passed with the request.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}
namespace engine::ads {
class AdService;
enum class AdErrorCode : uint8_t;
}  // namespace engine::ads

namespace game {

class AdManager : public engine::Component {
 public:
  static AdManager* Instance;
  static constexpr float kAppOpenSuppressionSeconds = 1.5f;
  // Seconds before the next load after `attempt` consecutive failures: 2, 4, 8, ... up to 64.
  static float RetryDelaySeconds(int attempt);

  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isBannerShowing = false;
  bool isMRecShowing = false;
  std::string InterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
  bool useBanner = false;
  std::string BannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
  bool useMrec = false;
  std::string MRecAdUnitId = "ENTER_ANDROID_MREC_AD_UNIT_ID_HERE";
  std::string AppOpenAdUnitId = "ENTER_ANDROID_APPOPEN_AD_UNIT_ID_HERE";
  engine::ui::Color BannerColor{0.0f, 0.0f, 0.0f, 0.0f};
  // The object carrying the economy that asked for the pending reward; empty once it is gone.
  engine::Ref<engine::GameObject> economyManager;
  bool DoubleRewarded = false;  // the pending reward is double income (else cashback)
  bool suppressAppOpenAd = false;
  bool NoAds = false;
  // The shown rewarded advertisement has not paid yet: the first reward uses it up.
  bool rewardGrantPending = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void ShowInterstitial();
  void ShowRewardedAd(engine::GameObject* economy);        // cashback
  void ShowDoubleRewardedAd(engine::GameObject* economy);  // double income
  void ShowBanner();
  void HideBanner();
  void ShowMrec();
  void HideMrec();
  void ShowAppOpenAdIfReady();
  void LoadInterstitial();
  void LoadRewardedAd();
  void InitializeAppOpenAD();

 private:
  engine::ads::AdService& Service() const;
  void OnServiceInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();

  void OnInterstitialLoadFailed(engine::ads::AdErrorCode error);
  void OnRewardedAdLoadFailed(engine::ads::AdErrorCode error);
  void OnRewardedAdReceivedReward();
  void RequestReward(engine::GameObject* economy, bool doubleIncome);
  static void Grant(engine::GameObject& economy, bool doubleIncome);
  void ClearSuppression();
  void StartSuppressionReset();

  engine::Sequence LoadAfter(float seconds, void (AdManager::*load)());
  engine::Sequence ClearSuppressionLater();

  engine::SequenceHandle interstitialRetry_;
  engine::SequenceHandle rewardedRetry_;
  engine::SequenceHandle suppressionReset_;
};

}  // namespace game
