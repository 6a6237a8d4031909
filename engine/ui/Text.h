#pragma once
// A text label. With rich text on, <b>…</b> pairs are drawn bold; `runs()` gives the renderer the
// shown text in styled stretches, parsed once when the text changes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How wide a stretch of text is drawn, in canvas units. The renderer installs its font's measure;
// until then a stand-in of half the font size per character (a little more when bold) is used.
using TextMeasureFunction = float (*)(std::string_view text, int fontSize, bool bold);

class Text : public Graphic {
 public:
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  // The rectangle's width follows the text whenever it changes (as a ticker's strip needs).
  bool fitWidthToText = false;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  bool richText() const { return richText_; }
  void SetRichText(bool richText);

  // The text as drawn, markup removed, and its styled stretches.
  const std::string& shownText() const { return shown_; }
  const std::vector<TextRun>& runs() const { return runs_; }
  // The width of the widest line as drawn.
  float preferredWidth() const;

  static void SetMeasureFunction(TextMeasureFunction measure);

  void Awake() override;

 private:
  void Reparse();

  std::string text_;
  bool richText_ = true;
  std::string shown_;
  std::vector<TextRun> runs_;
  RichTextParser parser_;
};

}  // namespace engine::ui
