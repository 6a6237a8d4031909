// The loading scene: the bar fills with time, full at FakeDelay; the target loads 0.2 s later and
// replaces the scene; a target that is no scene logs an error and the menu loads instead.

#include "game/frontend/Loading.h"

#include "engine/ui/Image.h"
#include "tests/content/menu/FrontEndFixture.h"

namespace {

using engine::LogLevel;

class LoadingTest : public testing_support::FrontEndFixture {
 protected:
  // Sets the static target before the scene loads, so the component finds it there from the start.
  // The reference belongs to the loading scene and goes with it, so tests read FakeDelay before
  // they step past the load.
  game::Loading& Enter(const std::string& level) {
    game::Loading::Level = level;
    Load(content::kLoadingScene);
    game::Loading* loading = harness.world().FindObjectOfType<game::Loading>();
    EXPECT_NE(loading, nullptr);
    return *loading;
  }
};

TEST_F(LoadingTest, the_bar_follows_time_is_full_at_the_delay_and_the_target_loads_a_fifth_of_a_second_later) {
  game::Loading& loading = Enter("Menu");
  engine::ui::Image* bar = loading.loadingBar;
  ASSERT_NE(bar, nullptr);
  harness.Step();
  EXPECT_TRUE(harness.engine().application().keepScreenAwake());
  // Half full at 1.5 s fits a FakeDelay of about 3 s; the 0.02 tolerance is then worth 0.06 s.
  StepToGameTime(1.5f);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  StepToGameTime(loading.FakeDelay - 0.05f);
  EXPECT_LT(bar->fillAmount(), 1.0f);
  StepToGameTime(loading.FakeDelay + 0.01f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  // The lower bound sits close to the end of the pause, while the upper one leaves 0.1 s for the
  // scene change to take effect.
  StepToGameTime(loading.FakeDelay + game::Loading::kPauseAfterBar - 0.02f);
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  StepToGameTime(loading.FakeDelay + game::Loading::kPauseAfterBar + 0.1f);
  EXPECT_EQ(activeScene(), content::kMenuScene);
  EXPECT_FALSE(harness.Logged(LogLevel::Error, "There is no scene"));
}

TEST_F(LoadingTest, without_a_bar_the_time_is_the_same) {
  game::Loading& loading = Enter("Menu");
  // Taken away before any stepping here, so the wait has to be timed without a bar to fill. The
  // two times checked match those of the test with a bar.
  loading.loadingBar = nullptr;
  StepToGameTime(loading.FakeDelay + game::Loading::kPauseAfterBar - 0.02f);
  EXPECT_EQ(activeScene(), content::kLoadingScene);
  StepToGameTime(loading.FakeDelay + game::Loading::kPauseAfterBar + 0.1f);
  EXPECT_EQ(activeScene(), content::kMenuScene);
}

TEST_F(LoadingTest, an_unknown_target_logs_an_error_and_the_menu_loads_instead) {
  Enter("Nowhere");
  // 4 s is well past the delay and the pause, so the failed lookup and the menu's load are both
  // over.
  StepToGameTime(4.0f);
  EXPECT_TRUE(
      harness.Logged(LogLevel::Error, "[Loading] There is no scene 'Nowhere' to load; loading \"Menu\" instead"));
  EXPECT_EQ(activeScene(), content::kMenuScene);
}

TEST_F(LoadingTest, the_gameplay_scene_activates_through_the_asynchronous_load) {
  Enter("NewGameplay");
  // An asynchronous load has no fixed finishing time, so this waits for the scene itself instead
  // of a game time.
  StepUntil([&] { return activeScene() == content::kGameplayScene; });
  EXPECT_NE(harness.world().Find(content::kGameplayScene), nullptr);
  EXPECT_EQ(harness.world().FindObjectOfType<game::Loading>(), nullptr) << "the loading scene is gone";
}

}  // namespace
