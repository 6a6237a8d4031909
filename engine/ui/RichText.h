#pragma once
// Bold markup in interface texts: "<b>Wave 3</b> begins" is drawn as a bold run "Wave 3" and a plain
// run " begins". Only matched pairs are markup; a tag without its partner, and any other tag, is
// shown as it is written, so a stray "<" never hides text. Pairs nest.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of the shown text drawn in one style.
struct TextRun {
  size_t begin = 0;   // into the shown text, in bytes
  size_t length = 0;  // bytes
  bool bold = false;
};

class RichTextParser {
 public:
  // Fills `shown` with the text as drawn (markup removed) and `runs` with its styled stretches, in
  // order, none empty. Without `markup` the source is shown as it stands, in one plain run.
  void Parse(std::string_view source, bool markup, std::string& shown, std::vector<TextRun>& runs);

 private:
  struct Tag {
    size_t position;
    bool opens;
    bool matched;
  };
  std::vector<Tag> tags_;  // kept between parses so a text that changes often does not allocate
};

}  // namespace engine::ui
