// Skipping the splash: a click, a tap, Enter or Escape loads the menu at once, with the app-open
// advertisement still offered; a press that closes the advertisement is the advertisement's.

#include "content/splash/SplashSkip.h"

#include "game/frontend/Loading.h"
#include "tests/content/menu/FrontEndFixture.h"

namespace {

using engine::ads::AdFormat;
using engine::ads::AdProviderConfig;
using engine::ads::AdServiceMode;

AdProviderConfig FillingAds() {
  AdProviderConfig config = AdProviderConfig::For(AdServiceMode::Fill);
  config.loadSeconds = 0.0f;  // frames here take no real time; the ad is ready long before it is offered
  return config;
}

class SplashSkipTest : public testing_support::FrontEndFixture {
 protected:
  explicit SplashSkipTest(AdProviderConfig ads = AdProviderConfig::For(AdServiceMode::Off)) : FrontEndFixture(ads) {
    game::Loading::Level = "NewGameplay";
    Load(content::kSplashScene);
  }
  engine::ScriptedInput& input() { return engine::Input::Scripted(); }
  engine::ads::AdService& ads() { return harness.engine().GetOrAddSystem<engine::ads::AdService>(); }
};

TEST_F(SplashSkipTest, a_click_a_tap_enter_or_escape_loads_the_menu_in_the_next_frame) {
  const struct {
    const char* name;
    std::function<void(engine::ScriptedInput&)> press;
  } presses[] = {
      {"click",
       [](engine::ScriptedInput& in) {
         in.MouseDown(0, {640.0f, 360.0f});
       }},
      {"tap",
       [](engine::ScriptedInput& in) {
         in.Tap(0, {640.0f, 360.0f});
       }},
      {"Enter", [](engine::ScriptedInput& in) { in.KeyPress(engine::KeyCode::Return); }},
      {"Escape", [](engine::ScriptedInput& in) { in.KeyPress(engine::KeyCode::Escape); }},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.name);
    Load(content::kSplashScene);
    const float start = gameTime();
    while (gameTime() < start + 2.0f) harness.Step();
    press.press(input());
    harness.Step();
    EXPECT_EQ(activeScene(), content::kLoadingScene);
    EXPECT_EQ(game::Loading::Level, "Menu");
    harness.Step(3);  // let go of whatever was pressed before the next case
    input().MouseUp(0, {640.0f, 360.0f});
    harness.Step(2);
  }
}

TEST_F(SplashSkipTest, other_keys_and_buttons_do_not_skip) {
  StepToGameTime(1.0f);
  input().MouseDown(1, {640.0f, 360.0f});
  input().KeyPress(engine::KeyCode::Space);
  input().KeyPress(engine::KeyCode::Tab);
  StepToGameTime(8.9f);
  EXPECT_EQ(activeScene(), content::kSplashScene);
}

class SplashSkipWithAdsTest : public SplashSkipTest {
 protected:
  SplashSkipWithAdsTest() : SplashSkipTest(FillingAds()) {}
};

TEST_F(SplashSkipWithAdsTest, a_skip_before_the_offer_still_offers_the_app_open_ad) {
  StepToGameTime(2.0f);
  input().KeyPress(engine::KeyCode::Return);
  harness.Step();
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  StepUntil([&] { return ads().fullScreenShowing().has_value(); });
  EXPECT_EQ(ads().fullScreenShowing(), AdFormat::AppOpen);
}

TEST_F(SplashSkipWithAdsTest, the_press_that_closes_the_app_open_ad_does_not_skip_the_last_second) {
  StepUntil([&] { return ads().fullScreenShowing().has_value(); });
  StepUntil([&] { return ads().closeControl() != nullptr; });
  input().KeyPress(engine::KeyCode::Escape);
  StepUntil([&] { return !ads().fullScreenShowing(); });
  const float closedAt = gameTime();
  harness.Step(3);
  EXPECT_EQ(activeScene(), content::kSplashScene) << "the close press is the advertisement's";

  // A press after that skips what is left of the second.
  input().KeyPress(engine::KeyCode::Return);
  harness.Step();
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  EXPECT_LT(gameTime(), closedAt + 0.5f);
}

}  // namespace
