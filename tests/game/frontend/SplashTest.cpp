// The splash scene's nine seconds: the logo in at 0.5 s, out with its sound at 5 s, the app-open ad
// offered at 8 s, the loading scene with the menu as its target at 9 s.

#include "game/frontend/Splash.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/PanelAnimator.h"
#include "game/frontend/Loading.h"
#include "tests/content/menu/FrontEndFixture.h"

namespace {

using engine::ads::AdFormat;
using engine::ads::AdProviderConfig;
using engine::ads::AdServiceMode;
using engine::ui::PanelAnimator;

class SplashTest : public testing_support::FrontEndFixture {
 protected:
  explicit SplashTest(AdProviderConfig ads = AdProviderConfig::For(AdServiceMode::Off)) : FrontEndFixture(ads) {
    game::Loading::Level = "NewGameplay";
    Load(content::kSplashScene);
    splash = harness.world().FindObjectOfType<game::Splash>();
  }
  engine::GameObject& logo() { return *splash->Torvik; }
  PanelAnimator::Phase logoPhase() { return logo().GetComponent<PanelAnimator>()->phase(); }

  game::Splash* splash = nullptr;
};

TEST_F(SplashTest, the_logo_comes_in_holds_goes_out_with_its_sound_and_the_menu_loads_at_nine_seconds) {
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(splash->OutClip, nullptr);
  harness.Step();
  EXPECT_TRUE(harness.engine().application().keepScreenAwake());
  StepToGameTime(0.45f);
  EXPECT_FALSE(logo().activeSelf());
  StepToGameTime(0.55f);
  EXPECT_TRUE(logo().activeSelf());
  StepToGameTime(4.95f);
  EXPECT_EQ(logoPhase(), PanelAnimator::Phase::Shown);
  EXPECT_FALSE(splash->OutClip->isPlaying());
  StepToGameTime(5.05f);
  EXPECT_EQ(logoPhase(), PanelAnimator::Phase::GoingOut);
  EXPECT_TRUE(splash->OutClip->isPlaying()) << "the closing sound plays with the out-animation";
  StepToGameTime(6.5f);
  EXPECT_FALSE(logo().activeSelf()) << "gone once its out-animation is over";

  StepToGameTime(8.95f);
  EXPECT_EQ(activeScene(), content::kSplashScene);
  StepToGameTime(9.05f);
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  EXPECT_EQ(game::Loading::Level, "Menu");
}

class SplashWithAdsTest : public SplashTest {
 protected:
  SplashWithAdsTest() : SplashTest(Filling()) {}
  static AdProviderConfig Filling() {
    AdProviderConfig config = AdProviderConfig::For(AdServiceMode::Fill);
    config.closeWhenWatched = true;
    config.loadSeconds = 0.0f;  // frames here take no real time; the ad is ready long before 8 s
    return config;
  }
  engine::ads::AdService& ads() { return harness.engine().GetOrAddSystem<engine::ads::AdService>(); }
};

TEST_F(SplashWithAdsTest, the_app_open_ad_is_offered_at_eight_seconds_and_the_menu_follows_a_second_after_it) {
  StepToGameTime(7.95f);
  EXPECT_FALSE(ads().fullScreenShowing()) << "loaded at start-up, but not shown before the splash offers it";
  // Frame by frame: once the advertisement shows, game time stands still until it is closed.
  while (!ads().fullScreenShowing() && gameTime() < 8.1f) harness.Step();
  ASSERT_EQ(ads().fullScreenShowing(), AdFormat::AppOpen);
  EXPECT_NEAR(gameTime(), 8.0f, 0.02f);

  // The advertisement holds game time, so the splash's last second starts counting once it is closed.
  StepUntil([&] { return !ads().fullScreenShowing(); });
  EXPECT_EQ(activeScene(), content::kSplashScene);
  EXPECT_LT(gameTime(), 8.1f) << "game time held while the advertisement showed";
  StepUntil([&] { return activeScene() == content::kLoadingScene; });
  EXPECT_NEAR(gameTime(), 9.0f, 0.05f);
}

}  // namespace
