// The process-wide ad component against the local provider: the reload back-off, the app-open
// suppression, the views, and rewarded advertisements paid once into the economy that asked.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/services/AdManager.h"
#include "tests/engine/ads/AdFixture.h"

using ads_testing::AdFixture;
using engine::LogLevel;
using engine::ads::AdFormat;
using engine::ads::AdProviderConfig;
using engine::ads::AdServiceMode;
using game::AdManager;

namespace {

// Stands in for the economy: counts the grants the ad component sends it by name.
class GrantCounter : public engine::Component {
 public:
  // Each grant adds one instead of setting a flag, so a test that expects exactly 1 also catches a
  // reward paid twice.
  int doubleIncome = 0;
  int cashback = 0;
  void Awake() override {
    // The grants arrive by name, so these strings must match the messages the ad component sends.
    // With a different name the counter would stay at 0.
    ListenForMessage("GrantDoubleIncome", &GrantCounter::GrantDoubleIncome);
    ListenForMessage("GrantCashbackAndSave", &GrantCounter::GrantCashbackAndSave);
  }
  void GrantDoubleIncome() { ++doubleIncome; }
  void GrantCashbackAndSave() { ++cashback; }
};

// Members initialise in the order they are declared, after the AdFixture base has set up the
// harness and the service. The references point at objects that belong to the harness world, so
// they are only good while those objects live.
struct AdManagerFixture : AdFixture {
  AdManager& ads;
  engine::GameObject& economyObject;
  GrantCounter& economy;

  // The config goes to the base first, so the provider already behaves as the test wants when the
  // ad component is created and asks for its first loads.
  explicit AdManagerFixture(AdProviderConfig config = Quick(), bool useViews = true)
      : AdFixture(config),
        ads(MakeManager(useViews)),
        economyObject(harness.world().CreateObject("EconomyManager")),
        economy(economyObject.AddComponent<GrantCounter>()) {
    harness.StepSeconds(0.3f);  // initialised and the first loads back
  }

  // Both flags are written after AddComponent has returned but before the constructor runs its
  // first step, so they hold before the service has come up.
  AdManager& MakeManager(bool useViews) {
    auto& manager = harness.world().CreateObject("AdManager").AddComponent<AdManager>();
    manager.useBanner = useViews;
    manager.useMrec = useViews;
    return manager;
  }

  // A full trip to the background and back, with one frame run in each state. The return is what
  // makes the component try its app-open advertisement.
  void ReturnToForeground() {
    harness.engine().SetApplicationPaused(true);
    harness.Step();
    harness.engine().SetApplicationPaused(false);
    harness.Step();
  }

  // Looks at Info lines only, the level at which load failures are logged. Counting instead of
  // just finding a line lets the tests tell one retry from the next.
  size_t Count(const char* line) const { return harness.LoggedCount(LogLevel::Info, line); }
};

}  // namespace

TEST(AdManager, failed_loads_wait_two_four_and_eight_seconds_and_a_success_starts_the_count_again) {
  AdProviderConfig failing = AdProviderConfig::For(AdServiceMode::LoadFails);
  // With no load time, a failure follows its request at once, so the failure times are simply the
  // sums of the waits: 0, 2, 2 + 4 = 6 and 6 + 8 = 14 s.
  failing.loadSeconds = 0.0f;
  AdManagerFixture f(failing);
  const char* failed = "Interstitial failed to load with error code: NetworkError";
  ASSERT_EQ(f.Count(failed), 1u);
  // The first failure came at the start; retries follow 2, 4 and 8 s after each failure.
  struct Mark {
    float at;  // seconds of the run
    size_t failures;
  };
  // The marks come in pairs around each expected retry at 2, 6 and 14 s: the first shows that it
  // has not come early, the second that it has come.
  const Mark marks[] = {{1.9f, 1}, {2.3f, 2}, {5.9f, 2}, {6.3f, 3}, {13.8f, 3}, {14.4f, 4}};
  // The fixture's constructor has already run 0.3 s, so the first step is 1.9 - 0.3 = 1.6 s.
  float now = 0.3f;
  for (const Mark& mark : marks) {
    f.harness.StepSeconds(mark.at - now);
    now = mark.at;
    EXPECT_EQ(f.Count(failed), mark.failures) << "at " << mark.at << " s";
  }
  // After the fourth failure the pending wait is 2 to the power of 4, or 16 s, which puts the
  // fifth load at about 30 s.
  EXPECT_EQ(f.ads.interstitialRetryAttempt, 4);

  // The provider is changed while the retry is still pending. The run stands at 14.4 s, and 16.5 s
  // more takes it to 30.9 s, just past that load.
  f.service.Configure(AdFixture::Quick());
  f.harness.StepSeconds(16.5f);  // the fifth load, 16 s after the fourth failure, fills
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Interstitial loaded"));
  EXPECT_EQ(f.ads.interstitialRetryAttempt, 0);

  // Only loads made from here on fail. The interstitial that is already loaded can still be shown,
  // and its dismissal triggers the reload that fails.
  AdProviderConfig noFill = AdFixture::Quick();
  noFill.loadFailure = engine::ads::AdErrorCode::NoFill;
  f.service.Configure(noFill);
  f.ads.ShowInterstitial();
  f.WatchToTheEndAndClose();
  f.harness.StepSeconds(0.3f);  // dismissed, reloaded, failed
  const char* noFillLine = "Interstitial failed to load with error code: NoFill";
  ASSERT_EQ(f.Count(noFillLine), 1u);
  // The failure fell somewhere within the last 0.3 s, so at most 1.9 s have passed since it here,
  // and at least 2.2 s after the next step. A retry 2 s after the failure fits between the two
  // checks; a count that had carried on from before would wait far longer.
  f.harness.StepSeconds(1.6f);
  EXPECT_EQ(f.Count(noFillLine), 1u);
  f.harness.StepSeconds(0.6f);
  EXPECT_EQ(f.Count(noFillLine), 2u) << "the count started again at the success: 2 s";
}

TEST(AdManager, the_seventh_and_later_failures_wait_sixty_four_seconds) {
  AdProviderConfig config = AdProviderConfig::For(AdServiceMode::NoFill);
  config.loadSeconds = 0.0f;
  AdManagerFixture f(config);
  const char* failed = "Rewarded ad failed to load with error code: NoFill";
  // Failures at 0, 2, 6, 14, 30, 62, 126 and 190 s: the sixth waits 64, and so does the seventh.
  f.harness.StepSeconds(125.2f);
  // The run is at 0.3 + 125.2 = 125.5 s, just short of the seventh failure at 126 s. The next
  // checks fall at 126.8, 189.6 and 190.9 s.
  EXPECT_EQ(f.Count(failed), 6u);
  f.harness.StepSeconds(1.3f);
  EXPECT_EQ(f.Count(failed), 7u);
  f.harness.StepSeconds(62.8f);
  EXPECT_EQ(f.Count(failed), 7u);
  f.harness.StepSeconds(1.3f);
  // Without the cap the seventh wait would be 128 s and the eighth failure would not come before
  // 254 s.
  EXPECT_EQ(f.Count(failed), 8u);
  // The attempt count goes on rising past the cap; only the wait stops growing.
  EXPECT_EQ(f.ads.rewardedRetryAttempt, 8);
}

TEST(AdManager, no_app_open_ad_follows_a_full_screen_ad_within_one_and_a_half_seconds) {
  AdManagerFixture f;
  f.ads.ShowInterstitial();
  // The flag is up as soon as the show call returns, before any frame has run.
  EXPECT_TRUE(f.ads.suppressAppOpenAd);
  f.WatchToTheEndAndClose();
  f.harness.Step();
  f.ReturnToForeground();
  EXPECT_FALSE(f.service.fullScreenShowing()) << "within 1.5 s of the interstitial";
  // The step covers the whole window by itself, and the frames already run since the close only
  // add to it.
  f.harness.StepSeconds(1.5f);
  EXPECT_FALSE(f.ads.suppressAppOpenAd);
  f.ReturnToForeground();
  EXPECT_EQ(f.service.fullScreenShowing(), AdFormat::AppOpen);

  // The app-open ad suppresses the next one the same way: two never show back to back.
  f.WatchToTheEndAndClose();
  f.harness.StepSeconds(0.3f);
  // Makes sure that an app-open advertisement is loaded, so that its absence below can only come
  // from the suppression and not from an empty slot.
  ASSERT_TRUE(f.service.IsReady(AdFormat::AppOpen, f.ads.AppOpenAdUnitId));
  f.ReturnToForeground();
  EXPECT_FALSE(f.service.fullScreenShowing());
  // A direct call is held back in the same way as the return to the foreground.
  f.ads.ShowAppOpenAdIfReady();
  EXPECT_FALSE(f.service.fullScreenShowing());
}

TEST(AdManager, a_display_failure_clears_the_app_open_suppression_at_once) {
  AdProviderConfig config = AdFixture::Quick();
  // Loads still succeed with this setting; only the display fails, so both show calls have an
  // advertisement to try.
  config.displayFails = true;
  AdManagerFixture f(config);
  for (const bool rewarded : {false, true}) {
    if (rewarded) {
      f.ads.ShowDoubleRewardedAd(&f.economyObject);
    } else {
      f.ads.ShowInterstitial();
    }
    EXPECT_TRUE(f.ads.suppressAppOpenAd);
    // One frame is far shorter than the 1.5 s window, so the flag can only have been cleared by
    // the failure itself and not by the timer.
    f.harness.Step();
    EXPECT_FALSE(f.ads.suppressAppOpenAd) << (rewarded ? "rewarded" : "interstitial");
    f.harness.StepSeconds(0.6f);  // reloaded
  }
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Interstitial failed to display with error code: DisplayFailed"));
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Rewarded ad failed to display with error code: DisplayFailed"));
  // A rewarded advertisement that never came up must not pay.
  EXPECT_EQ(f.economy.doubleIncome, 0);
}

TEST(AdManager, the_banner_shows_once_for_two_calls_and_not_at_all_when_unused) {
  {
    // Each case has its own block, so the first component is gone before the second is made. While
    // one instance is alive, another copy destroys itself.
    AdManagerFixture f;
    // Starts from a hidden banner, whatever the start-up did with it.
    f.ads.HideBanner();
    EXPECT_FALSE(f.ads.isBannerShowing);
    f.ads.ShowBanner();
    f.ads.ShowBanner();
    EXPECT_TRUE(f.service.viewVisible(AdFormat::Banner));
    f.ads.HideBanner();
    EXPECT_FALSE(f.ads.isBannerShowing);
    EXPECT_FALSE(f.service.viewVisible(AdFormat::Banner)) << "one hide undoes the two shows";
    f.ads.ShowMrec();
    EXPECT_TRUE(f.service.viewVisible(AdFormat::MRec));
    f.ads.HideMrec();
    EXPECT_FALSE(f.service.viewVisible(AdFormat::MRec));
  }
  {
    AdManagerFixture f(AdFixture::Quick(), false);
    f.ads.ShowBanner();
    f.ads.ShowMrec();
    // Gives the views time to load, since a view that was asked for early would only appear then.
    f.harness.StepSeconds(0.3f);
    EXPECT_FALSE(f.ads.isBannerShowing);
    EXPECT_FALSE(f.service.viewVisible(AdFormat::Banner));
    EXPECT_FALSE(f.service.viewVisible(AdFormat::MRec));
  }
}

TEST(AdManager, a_banner_shown_before_it_has_loaded_appears_once_it_has) {
  AdProviderConfig slow = AdFixture::Quick();
  // Longer than the 0.3 s run by the constructor, so the banner is still loading when it is asked
  // for; the 2 s step below then covers the remaining 1.7 s.
  slow.loadSeconds = 2.0f;
  AdManagerFixture f(slow);
  f.ads.ShowBanner();
  // The flag records that the banner was asked for, not that it can be seen.
  EXPECT_TRUE(f.ads.isBannerShowing);
  EXPECT_FALSE(f.service.viewVisible(AdFormat::Banner));
  f.harness.StepSeconds(2.0f);
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Banner ad loaded"));
  EXPECT_TRUE(f.service.viewVisible(AdFormat::Banner));
}

TEST(AdManager, a_watched_rewarded_ad_grants_its_reward_exactly_once) {
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "reward after the hidden event" : "reward before the hidden event");
    AdProviderConfig config = AdFixture::Quick();
    // The provider may report the reward before or after the hidden event, so hiding the
    // advertisement must not discard the pending grant.
    config.rewardAfterHidden = late;
    AdManagerFixture f(config);

    f.ads.ShowDoubleRewardedAd(&f.economyObject);
    EXPECT_TRUE(f.ads.DoubleRewarded);
    f.WatchToTheEndAndClose();
    f.harness.StepSeconds(0.3f);
    EXPECT_EQ(f.economy.doubleIncome, 1);
    EXPECT_EQ(f.economy.cashback, 0);
    EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Rewarded ad received reward"));

    // A second reward for the same advertisement finds no pending grant.
    f.service.events(AdFormat::Rewarded).onRewardReceived();
    EXPECT_EQ(f.economy.doubleIncome, 1);
    EXPECT_TRUE(
        f.harness.Logged(LogLevel::Warning, "[AdManager] A reward came with no rewarded ad waiting to pay; dropped"));

    f.harness.StepSeconds(1.6f);
    f.ads.ShowRewardedAd(&f.economyObject);
    f.WatchToTheEndAndClose();
    f.harness.StepSeconds(0.3f);
    // The second request pays cashback and leaves the double income at 1, so the kind of reward is
    // chosen anew for each request.
    EXPECT_EQ(f.economy.doubleIncome, 1);
    EXPECT_EQ(f.economy.cashback, 1);
  }
}

TEST(AdManager, a_rewarded_ad_closed_early_pays_nothing) {
  AdManagerFixture f;
  f.ads.ShowDoubleRewardedAd(&f.economyObject);
  // Far enough in for the close control to exist, but before the reward is earned.
  f.harness.StepSeconds(0.5f);
  ASSERT_NE(f.service.closeControl(), nullptr);
  f.Tap(*f.service.closeControl());
  // Waits well past the dismissal, so that a reward arriving late would still be noticed.
  f.harness.StepSeconds(3.0f);
  EXPECT_TRUE(f.harness.Logged(LogLevel::Info, "Rewarded ad dismissed"));
  EXPECT_EQ(f.economy.doubleIncome, 0);
}

TEST(AdManager, a_rewarded_request_with_nothing_ready_is_dropped) {
  AdProviderConfig slow = AdFixture::Quick();
  // Only 0.3 s have passed when the test asks, so no rewarded advertisement can be ready.
  slow.loadSeconds = 30.0f;
  AdManagerFixture unready(slow);
  unready.ads.ShowRewardedAd(&unready.economyObject);
  EXPECT_FALSE(unready.service.fullScreenShowing()) << "nothing ready: the request is dropped";
  // A request that shows nothing must not hold back app-open advertisements either.
  EXPECT_FALSE(unready.ads.suppressAppOpenAd);
  EXPECT_EQ(unready.economy.cashback, 0);
}

TEST(AdManager, a_reward_whose_economy_is_gone_is_dropped_with_a_log_line) {
  AdManagerFixture f;
  f.ads.ShowDoubleRewardedAd(&f.economyObject);
  // From here on the fixture's economyObject and economy must not be used, which is why this test
  // checks the log and not the counters.
  engine::Destroy(f.economyObject);  // the scene changed under the advertisement
  f.WatchToTheEndAndClose();
  f.harness.StepSeconds(0.3f);
  EXPECT_TRUE(
      f.harness.Logged(LogLevel::Warning, "[AdManager] The economy that asked for the reward is gone; reward dropped"));
}

TEST(AdManager, with_no_ads_both_rewards_are_granted_at_once_and_nothing_is_shown) {
  for (const bool fromCommandLine : {false, true}) {
    // The two ways to have no advertisements: the service mode, which makes the component raise
    // NoAds itself, and the flag set on a component that started normally.
    AdManagerFixture f(fromCommandLine ? AdProviderConfig::For(AdServiceMode::Off) : AdFixture::Quick());
    if (!fromCommandLine) f.ads.NoAds = true;
    EXPECT_TRUE(f.ads.NoAds);
    f.ads.ShowDoubleRewardedAd(&f.economyObject);
    // No frame has run since the request, so the grant is made inside the call.
    EXPECT_EQ(f.economy.doubleIncome, 1);
    f.ads.ShowRewardedAd(&f.economyObject);
    EXPECT_EQ(f.economy.cashback, 1);
    f.ads.ShowInterstitial();
    f.ads.ShowBanner();
    EXPECT_FALSE(f.service.fullScreenShowing());
    EXPECT_FALSE(f.ads.isBannerShowing);
  }
}

TEST(AdManager, a_second_copy_removes_itself_before_any_of_its_callbacks_run) {
  AdManagerFixture f;
  engine::GameObject& copyObject = f.harness.world().CreateObject("AdManager");
  auto& copy = copyObject.AddComponent<AdManager>();
  // Tests as false once its object has been destroyed, which makes the check possible without
  // touching the copy.
  engine::Ref<engine::GameObject> copyRef(copyObject);
  EXPECT_FALSE(copyRef) << "destroyed in its own awake";
  EXPECT_EQ(AdManager::Instance, &f.ads);
  (void)copy;
  f.harness.StepSeconds(0.5f);
  // One line for two components: the copy did not start the service a second time.
  EXPECT_EQ(f.harness.LoggedCount(LogLevel::Info, "[AdManager] Ad service initialised"), 1u);

  // The first copy still hears the service.
  f.ads.ShowDoubleRewardedAd(&f.economyObject);
  f.WatchToTheEndAndClose();
  f.harness.StepSeconds(0.3f);
  // Had the copy removed the shared callbacks on its way out, nothing would be paid here.
  EXPECT_EQ(f.economy.doubleIncome, 1);
}

TEST(AdManager, the_instance_survives_a_scene_load) {
  AdManagerFixture f;
  f.harness.engine().scenes().Register({"Next", {}, [](engine::World& world) { world.CreateObject("Next"); }});
  f.harness.engine().scenes().LoadScene("Next");
  // Lets the requested scene load take place before the instance is checked.
  f.harness.Step(2);
  ASSERT_EQ(AdManager::Instance, &f.ads);
  // An interstitial needs no economy object, so nothing from the previous scene is used after the
  // load.
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.service.fullScreenShowing(), AdFormat::Interstitial);
}
