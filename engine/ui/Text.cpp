/*
 * Keeps a label's source string and its parsed form in step, and measures the parsed form. A
 * change of the text or of the markup switch goes through Reparse, which also refits the element's
 * width when asked. The measure function is shared by all labels.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

float StandInMeasure(std::string_view text, int fontSize, bool bold) {
  size_t characters = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // count UTF-8 lead bytes only
  }
  return static_cast<float>(characters) * static_cast<float>(fontSize) * (bold ? 0.55f : 0.5f);
}

TextMeasureFunction& Measure() {
  static TextMeasureFunction measure = &StandInMeasure;
  return measure;
}

}  // namespace

void Text::SetMeasureFunction(TextMeasureFunction measure) {
  Measure() = measure != nullptr ? measure : &StandInMeasure;
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  Reparse();
}

void Text::SetRichText(bool richText) {
  if (richText == richText_) return;
  richText_ = richText;
  Reparse();
}

void Text::Awake() {
  if (fitWidthToText) Reparse();
}

float Text::preferredWidth() const {
  float widest = 0.0f;
  float line = 0.0f;
  // A line may span several runs, so `line` carries over between them until a newline closes it.
  for (const TextRun& run : runs_) {
    std::string_view rest = std::string_view(shown_).substr(run.begin, run.length);
    for (size_t newline = rest.find('\n'); newline != std::string_view::npos; newline = rest.find('\n')) {
      widest = std::max(widest, line + Measure()(rest.substr(0, newline), fontSize, run.bold));
      line = 0.0f;
      rest.remove_prefix(newline + 1);
    }
    line += Measure()(rest, fontSize, run.bold);
  }
  return std::max(widest, line);
}

void Text::Reparse() {
  parser_.Parse(text_, richText_, shown_, runs_);
  if (!fitWidthToText) return;
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
    // Grows or shrinks the size so the laid-out width matches, stretched anchors or not.
    Vector2 size = rect->sizeDelta();
    // With 300 laid out, a sizeDelta of 20 and a text 250 wide, the new delta is -30: the
    // stretched 280 less 30 gives 250.
    size.x += preferredWidth() - rect->rect().width();
    rect->SetSizeDelta(size);
  }
}

}  // namespace engine::ui
