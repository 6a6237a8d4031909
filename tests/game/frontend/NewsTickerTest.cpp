/*
 * Runs a news ticker in a masked strip with quarter-second frames, and checks where the headline
 * stands and which text it shows. TickerFixture builds the canvas, mask, label and ticker as one
 * scene, after which the tests step frames and read the label. A headline crawls from the right
 * edge until its whole width is past the left one, the ticker pauses, and the index moves on,
 * wrapping after the last message. The crawl ignores the time scale while the pause obeys it, so
 * stopping game time holds back just the change of headline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/NewsTicker.h"
#include "tests/support/Harness.h"

using engine::Vector2;
using testing_support::Harness;
namespace ui = engine::ui;

namespace {

constexpr float kFrame = 0.25f;  // 25 interface units a frame at the default 100 a second
constexpr float kMaskWidth = 500.0f;

// A ticker strip: a masked window 500 units wide with a headline label in it.
struct TickerFixture {
  Harness harness;
  engine::GameObject* strip = nullptr;
  ui::Text* text = nullptr;
  ui::RectTransform* textRect = nullptr;
  game::NewsTicker* ticker = nullptr;

  // Built as a scene is, so the ticker wakes with its references set.
  explicit TickerFixture(std::vector<std::string> messages) {
    harness.world().BeginBuild();
    engine::GameObject& canvas = harness.world().CreateObject("Canvas");
    // Scaling is off so that the interface units in the expected positions do not depend on the
    // screen's size.
    canvas.AddComponent<ui::Canvas>().scaleWithScreenSize = false;
    strip = &harness.world().CreateObject("NewsMask", &canvas.transform());
    auto& maskRect = strip->AddComponent<ui::RectTransform>();
    maskRect.SetSizeDelta({kMaskWidth, 40.0f});
    strip->AddComponent<ui::RectMask>();
    engine::GameObject& label = harness.world().CreateObject("NewsText", &strip->transform());
    textRect = &label.AddComponent<ui::RectTransform>();
    textRect->SetAnchoredPosition({123.0f, 7.0f});  // anywhere: the ticker puts it in place
    text = &label.AddComponent<ui::Text>();
    // This text is in none of the message lists, so a test can tell a label the ticker left alone
    // from one it has written.
    text->SetText("yesterday's news");

    ticker = &strip->AddComponent<game::NewsTicker>();
    ticker->newsText = text;
    ticker->textRect = textRect;
    ticker->maskRect = &maskRect;
    ticker->newsMessages = std::move(messages);
    // One second is four frames of kFrame, the count the pause checks rely on.
    ticker->delayBetweenMessages = 1.0f;
    harness.world().EndBuild();
  }
  void Step(int frames = 1) { harness.Step(frames, kFrame); }
  float x() const { return textRect->anchoredPosition().x; }
  // Steps until the label shows another text; the frames it took (at most `limit`, else -1).
  int FramesUntilNextMessage(int limit = 400) {
    // The text is copied because the label is about to change. A change is noticed only if
    // neighbouring messages differ; a list with one message would run to the limit and give -1.
    const std::string shown = text->text();
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (text->text() != shown) return frames;
    }
    return -1;
  }
};

}  // namespace

TEST(NewsTicker, a_headline_crawls_from_the_right_edge_out_past_the_left_then_pauses_before_the_next) {
  TickerFixture fixture({"Curfew extended", "Convoy arrives"});
  // With pivot and anchors at the left middle, x is the distance from the mask's left edge to the
  // label's left edge. A headline therefore starts just out of sight at x = 500 and has left
  // completely at x = -width.
  EXPECT_EQ(fixture.textRect->pivot(), Vector2(0.0f, 0.5f));
  EXPECT_EQ(fixture.textRect->anchorMin(), Vector2(0.0f, 0.5f));
  EXPECT_EQ(fixture.textRect->anchorMax(), Vector2(0.0f, 0.5f));
  EXPECT_EQ(fixture.text->text(), "Curfew extended");
  EXPECT_FLOAT_EQ(fixture.x(), kMaskWidth);
  EXPECT_FLOAT_EQ(fixture.textRect->anchoredPosition().y, 0.0f);
  const float width = fixture.textRect->rect().width();
  ASSERT_GT(width, 50.0f) << "the label's width follows its text";

  fixture.Step();
  EXPECT_FLOAT_EQ(fixture.x(), kMaskWidth - 25.0f);
  // Out past the left edge after (500 + width) / 25 frames, rounded up; then a second's pause.
  const int crawl = static_cast<int>(std::ceil((kMaskWidth + width) / 25.0f));
  // One frame has already been stepped. With a width of 110, for example, 610 / 25 = 24.4 rounds
  // up to 25 frames, leaving x at 500 - 625 = -125, which lies within the bounds of -110 and -135.
  fixture.Step(crawl - 1);
  EXPECT_LE(fixture.x(), -width);
  EXPECT_GT(fixture.x(), -width - 25.0f);
  const float parked = fixture.x();
  // Three frames are 0.75 s of the one-second pause; the fourth completes it and brings the new
  // text and the starting position together.
  fixture.Step(3);
  EXPECT_EQ(fixture.x(), parked) << "it stays where it stopped during the pause";
  EXPECT_EQ(fixture.text->text(), "Curfew extended");
  fixture.Step();
  EXPECT_EQ(fixture.text->text(), "Convoy arrives");
  EXPECT_FLOAT_EQ(fixture.x(), kMaskWidth);
}

TEST(NewsTicker, with_three_messages_the_fourth_shown_is_the_first_again) {
  TickerFixture fixture({"one", "two", "three"});
  // At 1000 units a second a frame moves 250, which keeps the crossings well inside the helper's
  // frame limit.
  fixture.ticker->scrollSpeed = 1000.0f;
  std::vector<std::string> shown{fixture.text->text()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(fixture.FramesUntilNextMessage(), 0);
    shown.push_back(fixture.text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "one"}));
  EXPECT_EQ(fixture.ticker->currentMessageIndex, 0);
}

TEST(NewsTicker, it_keeps_crawling_while_the_game_is_paused_but_waits_for_game_time_between_headlines) {
  TickerFixture fixture({"first", "second"});
  engine::Time::SetTimeScale(0.0f);
  fixture.Step(4);
  // Four frames of 25 units make 100, although the time scale is zero.
  EXPECT_FLOAT_EQ(fixture.x(), kMaskWidth - 100.0f);
  fixture.Step(200);  // long gone past the left edge: the pause between headlines is held
  EXPECT_EQ(fixture.text->text(), "first");
  engine::Time::SetTimeScale(1.0f);
  // A full four frames are still needed, because none of the pause was counted while game time
  // stood still.
  EXPECT_EQ(fixture.FramesUntilNextMessage(), 4);
  EXPECT_EQ(fixture.text->text(), "second");
}

TEST(NewsTicker, switched_on_again_it_starts_the_headline_it_had_reached_from_the_right_edge) {
  TickerFixture fixture({"first", "second", "third"});
  fixture.ticker->scrollSpeed = 1000.0f;
  ASSERT_GT(fixture.FramesUntilNextMessage(), 0);
  // Two frames at 250 units take the second headline from 500 to 0, so it is caught midway and the
  // return to the right edge can be seen.
  fixture.Step(2);
  ASSERT_EQ(fixture.text->text(), "second");
  ASSERT_LT(fixture.x(), kMaskWidth);

  fixture.strip->SetActive(false);
  EXPECT_FALSE(fixture.ticker->IsScrolling());
  // These 20 frames are 5 s, enough for a ticker that was still running to have moved on to
  // another headline.
  fixture.Step(20);
  fixture.strip->SetActive(true);
  // Checked without a step in between: switching the strip on restarts the headline at once, with
  // the index kept.
  EXPECT_EQ(fixture.ticker->currentMessageIndex, 1);
  EXPECT_EQ(fixture.text->text(), "second");
  EXPECT_FLOAT_EQ(fixture.x(), kMaskWidth);
}

TEST(NewsTicker, with_no_messages_it_stays_still_and_keeps_its_last_text) {
  TickerFixture fixture({});
  fixture.Step(20);
  EXPECT_FALSE(fixture.ticker->IsScrolling());
  EXPECT_EQ(fixture.text->text(), "yesterday's news");
  // The label was built at x = 123, so the ticker still resets its position with no messages, but
  // does not send it to the right edge to start a crawl.
  EXPECT_FLOAT_EQ(fixture.x(), 0.0f);
}
