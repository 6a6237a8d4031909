/*
 * Checks the path from a label's source text to what is shown: the parser strips matched bold tags
 * into styled runs, the label measures the remaining text, and a fitted label passes that width to
 * its rectangle. Parser tests call it directly with output buffers, while label tests go through
 * SetText and read the results back. The measuring function is shared by all labels, so a test
 * that replaces it must put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui = engine::ui;

namespace {

struct StyledText {
  std::string text;
  bool bold;
  bool operator==(const StyledText&) const = default;
};

// Cuts each run out of the shown text, because run positions count from there and not from the
// tagged source. Keeping the runs in order lets one comparison catch gaps, overlaps and wrong
// styles.
std::vector<StyledText> StyledTextOf(const std::string& shown, const std::vector<ui::TextRun>& runs) {
  std::vector<StyledText> out;
  for (const ui::TextRun& run : runs) out.push_back({shown.substr(run.begin, run.length), run.bold});
  return out;
}

}  // namespace

TEST(RichText, bold_pairs_become_bold_runs_and_stray_tags_stay_as_written) {
  struct Case {
    const char* source;
    const char* shown;
    std::vector<StyledText> runs;
  };
  // A closing tag pairs with the nearest open one before it, and an unpaired tag stays as plain
  // text. Nested pairs give a single bold run, so "abc" is not split where the inner pair ends.
  const Case cases[] = {
      {"<b>Wave 3</b>", "Wave 3", {{"Wave 3", true}}},
      {"Zombies: <b>4</b> / 10", "Zombies: 4 / 10", {{"Zombies: ", false}, {"4", true}, {" / 10", false}}},
      {"<b>a<b>b</b>c</b>d", "abcd", {{"abc", true}, {"d", false}}},
      {"<B>Loud</B> quiet", "Loud quiet", {{"Loud", true}, {" quiet", false}}},
      {"<b>open", "<b>open", {{"<b>open", false}}},
      {"close</b> <b>x</b>", "close</b> x", {{"close</b> ", false}, {"x", true}}},
      {"<b>a<b>b</b>", "<b>ab", {{"<b>a", false}, {"b", true}}},  // the inner pair is the matched one
      {"<i>italic</i> and 2 < 3", "<i>italic</i> and 2 < 3", {{"<i>italic</i> and 2 < 3", false}}},
      {"<b></b>", "", {}},
      {"", "", {}},
  };
  // The parser and both outputs are reused, so Parse has to replace what the last case left
  // behind. The empty cases at the end would fail if it appended.
  ui::RichTextParser parser;
  std::string shown;
  std::vector<ui::TextRun> runs;
  for (const Case& c : cases) {
    parser.Parse(c.source, true, shown, runs);
    EXPECT_EQ(shown, c.shown) << c.source;
    EXPECT_EQ(StyledTextOf(shown, runs), c.runs) << c.source;
  }
  parser.Parse("<b>Wave 3</b>", false, shown, runs);  // rich text off: shown as it stands
  EXPECT_EQ(StyledTextOf(shown, runs), (std::vector<StyledText>{{"<b>Wave 3</b>", false}}));
}

TEST(Text, a_label_parses_its_text_when_it_changes_and_measures_what_is_shown) {
  ui_testing::UiFixture scene;
  auto& label = scene.Element("WaveText", ui_testing::At({0, 0}, {200, 40})).AddComponent<ui::Text>();
  label.fontSize = 20;
  label.SetText("<b>Wave 2</b>");
  EXPECT_EQ(label.shownText(), "Wave 2");
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_TRUE(label.runs()[0].bold);
  // Six shown characters at size 20, with a bold factor of 0.55 against 0.5 for regular text; the
  // tags add no width.
  EXPECT_FLOAT_EQ(label.preferredWidth(), 6 * 20 * 0.55f);

  label.SetRichText(false);
  EXPECT_EQ(label.shownText(), "<b>Wave 2</b>");

  label.SetRichText(true);
  label.SetText("ab\nabcd\nabc");
  EXPECT_FLOAT_EQ(label.preferredWidth(), 4 * 20 * 0.5f);  // the widest line

  ui::Text::SetMeasureFunction([](std::string_view text, int, bool) { return static_cast<float>(text.size()); });
  // The text has not changed, so a width remembered from before would still read 40. A result of 4
  // also shows that lines are measured one by one, since the whole text has 11 characters.
  EXPECT_FLOAT_EQ(label.preferredWidth(), 4.0f);
  ui::Text::SetMeasureFunction(nullptr);  // back to the stand-in
  EXPECT_FLOAT_EQ(label.preferredWidth(), 40.0f);
}

TEST(Text, a_label_that_fits_its_width_resizes_its_rectangle_with_each_text) {
  ui_testing::UiFixture scene;
  engine::GameObject& strip = scene.Element("Mask", ui_testing::At({0, 0}, {600, 40}));
  // Anchored at the strip's left, as a ticker's text is, and stretched: the fit must still hold.
  engine::GameObject& object = scene.Element("News", {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}}, &strip);
  auto& news = object.AddComponent<ui::Text>();
  news.fontSize = 10;
  news.fitWidthToText = true;
  news.SetText("Headline number one");
  const auto& rect = *object.GetComponent<ui::RectTransform>();
  // The anchors already span 0.5 × 600 = 300 units, so fitting 19 characters into 19 × 10 × 0.5 =
  // 95 takes a size delta of 95 - 300 = -205. Storing the text width itself as the delta would
  // give 395.
  EXPECT_FLOAT_EQ(rect.rect().width(), 19 * 10 * 0.5f);
  news.SetText("Short");
  EXPECT_FLOAT_EQ(rect.rect().width(), 5 * 10 * 0.5f);
}
