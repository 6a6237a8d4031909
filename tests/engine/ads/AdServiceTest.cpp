// The local ad provider: each format's load, show and close cycle with its events, the run's fill,
// latency and failures, and what a full-screen advertisement does to the game under it.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ads/AdFixture.h"

using ads_testing::AdFixture;
using engine::ads::AdErrorCode;
using engine::ads::AdFormat;
using engine::ads::AdProviderConfig;
using engine::ads::AdServiceMode;

namespace {
constexpr const char* kUnit = "unit";

// Waits 0.1 s beyond the configured latency, so a load has finished and its event has been
// delivered on return. It checks nothing itself: in a mode whose loads fail it returns just the
// same.
void LoadAndWait(AdFixture& ads, AdFormat format) {
  ads.service.Load(format, kUnit);
  ads.harness.StepSeconds(ads.service.config().loadSeconds + 0.1f);
}
}  // namespace

TEST(AdService, every_full_screen_format_loads_shows_holds_the_game_and_closes_with_its_events) {
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    SCOPED_TRACE(engine::ads::AdFormatName(format));
    // A fresh fixture per format keeps one round's journal out of the next, which the exact
    // comparison below relies on.
    AdFixture ads;
    ads.Record(format);
    // The name doubles as the prefix of the journal's entries, so one set of checks serves the
    // three formats.
    const std::string name{engine::ads::AdFormatName(format)};

    ads.service.Load(format, kUnit);
    ads.harness.Step();
    EXPECT_FALSE(ads.service.IsReady(format, kUnit)) << "a load takes the provider's latency";
    ads.harness.StepSeconds(0.2f);
    EXPECT_TRUE(ads.service.IsReady(format, kUnit));
    // Readiness belongs to a pair of format and unit: an advertisement loaded for one unit must
    // not answer for another.
    EXPECT_FALSE(ads.service.IsReady(format, "another unit"));
    EXPECT_EQ(ads.journal, std::vector<std::string>{name + " loaded"});

    ads.service.Show(format, kUnit);
    // No frame runs between Show and these checks, so the hold on the game must be set inside the
    // call, although the displayed event follows later.
    EXPECT_EQ(ads.service.fullScreenShowing(), format);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FALSE(ads.service.IsReady(format, kUnit)) << "a shown advertisement is used up";

    ads.WatchToTheEndAndClose();
    EXPECT_FALSE(ads.service.fullScreenShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    // The game is released as soon as the advertisement closes; the hidden event may need one more
    // frame, hence the step between the two groups of checks.
    ads.harness.Step();
    EXPECT_TRUE(ads.Journaled(name + " hidden"));
    EXPECT_EQ(ads.Journaled(name + " displayed"), true);
    // Comparing with the format tests both directions: a rewarded advertisement must pay and the
    // other two must not.
    EXPECT_EQ(ads.Journaled(name + " reward"), format == AdFormat::Rewarded);
  }
}

TEST(AdService, events_come_in_a_later_frame_than_the_call_that_caused_them) {
  AdProviderConfig config = AdFixture::Quick();
  // With no latency left, the remaining delay is that of event delivery alone. Listeners may count
  // on not being called from inside Load or Show.
  config.loadSeconds = 0.0f;
  AdFixture ads(config);
  ads.Record(AdFormat::Interstitial);
  ads.service.Load(AdFormat::Interstitial, kUnit);
  EXPECT_TRUE(ads.journal.empty());
  ads.harness.Step();
  EXPECT_EQ(ads.journal, std::vector<std::string>{"interstitial loaded"});
  ads.service.Show(AdFormat::Interstitial, kUnit);
  EXPECT_EQ(ads.journal.size(), 1u);
  ads.harness.Step();
  EXPECT_TRUE(ads.Journaled("interstitial displayed"));
}

TEST(AdService, the_run_mode_decides_fill_failures_and_latency) {
  struct Case {
    AdServiceMode mode;
    float waitSeconds;
    bool ready;
    const char* event;
  };
  // The two Slow rows bracket that mode's latency: nothing has happened at 3.5 s, and by 4.1 s the
  // load is done. A null event stands for a load still pending, which reports neither success nor
  // failure.
  const Case cases[] = {
      {AdServiceMode::Fill, 0.6f, true, "rewarded loaded"},
      {AdServiceMode::NoFill, 0.6f, false, "rewarded load failed NoFill"},
      {AdServiceMode::LoadFails, 0.6f, false, "rewarded load failed NetworkError"},
      {AdServiceMode::Slow, 3.5f, false, nullptr},
      {AdServiceMode::Slow, 4.1f, true, "rewarded loaded"},
  };
  for (const Case& c : cases) {
    // The mode's value indexes the list of names, so that list must keep the order of the
    // enumerators.
    SCOPED_TRACE(std::string(engine::ads::AdServiceModeNames()[static_cast<size_t>(c.mode)]) + " after " +
                 std::to_string(c.waitSeconds));
    AdFixture ads(AdProviderConfig::For(c.mode));
    ads.Record(AdFormat::Rewarded);
    ads.service.Load(AdFormat::Rewarded, kUnit);
    ads.harness.StepSeconds(c.waitSeconds);
    EXPECT_EQ(ads.service.IsReady(AdFormat::Rewarded, kUnit), c.ready);
    if (c.event == nullptr) {
      EXPECT_TRUE(ads.journal.empty());
    } else {
      EXPECT_EQ(ads.journal, std::vector<std::string>{c.event});
    }
  }
}

TEST(AdService, a_show_that_cannot_display_reports_why_and_leaves_the_game_running) {
  {
    AdFixture ads(AdProviderConfig::For(AdServiceMode::DisplayFails));
    ads.Record(AdFormat::Interstitial);
    LoadAndWait(ads, AdFormat::Interstitial);
    ads.service.Show(AdFormat::Interstitial, kUnit);
    ads.harness.Step();
    // The DisplayFailed code, and not AdNotReady, shows that the load went through and the show
    // was what failed.
    EXPECT_TRUE(ads.Journaled("interstitial display failed DisplayFailed"));
    EXPECT_FALSE(ads.service.fullScreenShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A failed display uses the advertisement up as a successful one does, so a caller has to load
    // again before another attempt.
    EXPECT_FALSE(ads.service.IsReady(AdFormat::Interstitial, kUnit));
  }
  {
    AdFixture ads;
    ads.Record(AdFormat::Interstitial);
    ads.Record(AdFormat::Rewarded);
    // Nothing is loaded yet, so this call produces the AdNotReady entry checked below; it is
    // journaled while the loads are waited for.
    ads.service.Show(AdFormat::Interstitial, kUnit);
    LoadAndWait(ads, AdFormat::Interstitial);
    LoadAndWait(ads, AdFormat::Rewarded);
    ads.service.Show(AdFormat::Interstitial, kUnit);
    // Both are loaded by now, so readiness is not the obstacle: the interstitial holds the screen,
    // and the second show is refused without disturbing it.
    ads.service.Show(AdFormat::Rewarded, kUnit);
    ads.harness.Step();
    EXPECT_TRUE(ads.Journaled("interstitial display failed AdNotReady"));
    EXPECT_TRUE(ads.Journaled("rewarded display failed AnotherAdShowing"));
    EXPECT_EQ(ads.service.fullScreenShowing(), AdFormat::Interstitial);
  }
}

TEST(AdService, a_rewarded_ad_pays_only_when_watched_to_its_end_and_late_rewards_follow_the_hidden_event) {
  {
    AdFixture ads;
    ads.Record(AdFormat::Rewarded);
    LoadAndWait(ads, AdFormat::Rewarded);
    ads.service.Show(AdFormat::Rewarded, kUnit);
    ads.harness.StepSeconds(1.2f);
    ASSERT_NE(ads.service.closeControl(), nullptr) << "a rewarded ad can be closed early";
    EXPECT_EQ(ads.service.overlay().countdownLabel()->text(), "Reward in 1");
    ads.Tap(*ads.service.closeControl());
    // The wait runs past the time a full viewing takes, so a reward still being counted after the
    // early close would reach the journal.
    ads.harness.StepSeconds(3.0f);
    EXPECT_TRUE(ads.Journaled("rewarded hidden"));
    EXPECT_FALSE(ads.Journaled("rewarded reward"));
  }
  for (const bool late : {false, true}) {
    AdProviderConfig config = AdFixture::Quick();
    // The setting moves the reward behind the hidden event and drops none of the three entries, so
    // listeners have to cope with either order.
    config.rewardAfterHidden = late;
    AdFixture ads(config);
    ads.Record(AdFormat::Rewarded);
    LoadAndWait(ads, AdFormat::Rewarded);
    // Drops the loaded entry, leaving just what the show produces for the ordered comparison.
    ads.journal.clear();
    ads.service.Show(AdFormat::Rewarded, kUnit);
    ads.WatchToTheEndAndClose();
    ads.harness.Step(3);
    const std::vector<std::string> expected =
        late ? std::vector<std::string>{"rewarded displayed", "rewarded hidden", "rewarded reward"}
             : std::vector<std::string>{"rewarded displayed", "rewarded reward", "rewarded hidden"};
    EXPECT_EQ(ads.journal, expected) << (late ? "reward-late" : "fill");
  }
}

TEST(AdService, interstitials_can_be_closed_only_once_their_countdown_is_over) {
  AdFixture ads;
  LoadAndWait(ads, AdFormat::Interstitial);
  ads.service.Show(AdFormat::Interstitial, kUnit);
  // Show has set the time scale to 0, yet the countdown goes on, so it must not depend on scaled
  // game time. At most 0.6 s can remain here, since the control exists by 1.1 s, and the label
  // still reads 1.
  ads.harness.StepSeconds(0.5f);
  EXPECT_EQ(ads.service.closeControl(), nullptr);
  EXPECT_EQ(ads.service.overlay().countdownLabel()->text(), "Close in 1");
  ads.harness.StepSeconds(0.6f);
  EXPECT_NE(ads.service.closeControl(), nullptr);
}

TEST(AdService, the_advertisement_takes_every_touch_meant_for_the_game_under_it) {
  AdFixture ads;
  engine::Screen::SetSize(1280, 720);
  engine::GameObject& canvas = ads.harness.world().CreateObject("GameCanvas");
  canvas.AddComponent<engine::ui::Canvas>();
  ads.harness.world().CreateObject("GameEvents").AddComponent<engine::ui::EventSystem>();
  engine::GameObject& control = ads.harness.world().CreateObject("Fire", &canvas.transform());
  control.AddComponent<engine::ui::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  control.AddComponent<engine::ui::Image>();
  auto& fire = control.AddComponent<engine::ui::Button>();
  int presses = 0;
  fire.onClick.AddListener([&presses] { ++presses; });

  // This first tap proves that the button reacts at all; without it, an unchanged count under the
  // advertisement would prove nothing.
  ads.Tap(fire);
  EXPECT_EQ(presses, 1);
  LoadAndWait(ads, AdFormat::Interstitial);
  ads.service.Show(AdFormat::Interstitial, kUnit);
  ads.Tap(fire);
  EXPECT_EQ(presses, 1);
  ads.WatchToTheEndAndClose();
  // The count reaches two, not three: the touch made during the advertisement was dropped, not
  // kept for later.
  ads.Tap(fire);
  EXPECT_EQ(presses, 2);
}

TEST(AdService, views_appear_once_loaded_in_their_places_and_report_clicks) {
  AdFixture ads(AdProviderConfig::For(AdServiceMode::Slow));
  engine::Screen::SetSize(1280, 720);
  ads.Record(AdFormat::Banner);
  // Creating a view also starts its loading, as no Load is called here. Showing it before it is
  // loaded is remembered, and it appears by itself once the slow load is done.
  ads.service.CreateView(AdFormat::Banner, kUnit, engine::ads::AdViewPosition::BottomCenter);
  ads.service.CreateView(AdFormat::MRec, kUnit, engine::ads::AdViewPosition::BottomLeft);
  ads.service.ShowView(AdFormat::Banner);
  ads.service.ShowView(AdFormat::MRec);
  ads.harness.StepSeconds(1.0f);
  EXPECT_FALSE(ads.service.viewVisible(AdFormat::Banner)) << "not loaded yet";
  ads.harness.StepSeconds(3.5f);
  ASSERT_TRUE(ads.service.viewVisible(AdFormat::Banner));
  ASSERT_TRUE(ads.service.viewVisible(AdFormat::MRec));

  auto placeOf = [&ads](AdFormat format) {
    return ads.service.overlay().view(format)->GetComponent<engine::ui::RectTransform>()->canvasRect();
  };
  const engine::ui::Rect banner = placeOf(AdFormat::Banner);
  // On a screen 1280 wide the centre is 1280 / 2 = 640. A y of 0 for a bottom position shows that
  // canvas coordinates grow upwards from the lower edge.
  EXPECT_NEAR(banner.center().x, 640.0f, 1.0f);
  EXPECT_NEAR(banner.position.y, 0.0f, 0.5f);
  const engine::ui::Rect mrec = placeOf(AdFormat::MRec);
  EXPECT_NEAR(mrec.position.x, 0.0f, 0.5f);
  EXPECT_NEAR(mrec.position.y, 0.0f, 0.5f);

  ads.harness.world().CreateObject("GameEvents").AddComponent<engine::ui::EventSystem>();
  ads.Tap(*ads.service.overlay().view(AdFormat::Banner)->GetComponent<engine::ui::Button>());
  ads.harness.Step();
  EXPECT_TRUE(ads.Journaled("banner clicked"));

  ads.service.HideView(AdFormat::Banner);
  EXPECT_FALSE(ads.service.viewVisible(AdFormat::Banner));
  EXPECT_FALSE(ads.service.overlay().viewShown(AdFormat::Banner));
}

TEST(AdService, with_nobody_at_the_screen_a_watched_advertisement_closes_itself) {
  AdProviderConfig config = AdFixture::Quick();
  config.closeWhenWatched = true;
  AdFixture ads(config);
  ads.Record(AdFormat::Rewarded);
  LoadAndWait(ads, AdFormat::Rewarded);
  ads.service.Show(AdFormat::Rewarded, kUnit);
  // The two waits bracket the viewing time: still showing at 1.9 s, gone by 2.1 s, with no tap or
  // key in between.
  ads.harness.StepSeconds(1.9f);
  EXPECT_EQ(ads.service.fullScreenShowing(), AdFormat::Rewarded);
  ads.harness.StepSeconds(0.2f);
  EXPECT_FALSE(ads.service.fullScreenShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ads.harness.Step(2);
  EXPECT_TRUE(ads.Journaled("rewarded reward"));
  EXPECT_TRUE(ads.Journaled("rewarded hidden"));
}

TEST(AdService, escape_closes_a_full_screen_advertisement_once_it_can_be_closed) {
  AdFixture ads;
  LoadAndWait(ads, AdFormat::Interstitial);
  ads.service.Show(AdFormat::Interstitial, kUnit);
  engine::Input::Scripted().KeyPress(engine::KeyCode::Escape);
  ads.harness.Step(2);
  EXPECT_EQ(ads.service.fullScreenShowing(), AdFormat::Interstitial) << "not during its countdown";
  // An interstitial's close control exists 1.1 s after its show, so the second press meets an
  // advertisement that can be closed.
  ads.harness.StepSeconds(1.1f);
  engine::Input::Scripted().KeyPress(engine::KeyCode::Escape);
  ads.harness.Step(2);
  EXPECT_FALSE(ads.service.fullScreenShowing());
}
