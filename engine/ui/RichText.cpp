/*
 * Splits marked-up text into the characters to draw and the bold stretches over them, in two
 * passes. The first records the tags and pairs them up; the second copies the source around the
 * matched ones, so unmatched tags stay in the text. Run offsets therefore count bytes of the
 * output, not of the source.
 */
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

constexpr std::string_view kOpen = "<b>";
constexpr std::string_view kClose = "</b>";

// Needs position <= text.size(), as the subtraction is unsigned. Folding 'B' makes <B> match as
// well.
bool TagAt(std::string_view text, size_t position, std::string_view tag) {
  if (text.size() - position < tag.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    const char c = text[position + i];
    if ((c == 'B' ? 'b' : c) != tag[i]) return false;
  }
  return true;
}

void AppendRun(std::vector<TextRun>& runs, size_t begin, size_t end, bool bold) {
  if (end <= begin) return;
  // A nested pair is bold on both sides of its tags, so "<b>a<b>b</b></b>" gives one run of length
  // 2 rather than two.
  if (!runs.empty() && runs.back().bold == bold && runs.back().begin + runs.back().length == begin) {
    runs.back().length += end - begin;
    return;
  }
  runs.push_back({begin, end - begin, bold});
}

}  // namespace

void RichTextParser::Parse(std::string_view source, bool markup, std::string& shown, std::vector<TextRun>& runs) {
  shown.clear();
  runs.clear();
  tags_.clear();
  if (markup) {
    // Pair the tags as brackets: a closing tag takes the nearest open one before it.
    size_t openUnmatched = 0;
    for (size_t i = 0; i < source.size(); ++i) {
      if (source[i] != '<') continue;
      if (TagAt(source, i, kOpen)) {
        tags_.push_back({i, true, false});
        ++openUnmatched;
      } else if (TagAt(source, i, kClose)) {
        tags_.push_back({i, false, openUnmatched > 0});
        if (openUnmatched == 0) continue;
        --openUnmatched;
        // Starts at the entry before the closing tag just pushed.
        for (size_t t = tags_.size() - 1; t-- > 0;) {
          if (tags_[t].opens && !tags_[t].matched) {
            tags_[t].matched = true;
            break;
          }
        }
      }
    }
  }

  int depth = 0;
  size_t copied = 0;  // source bytes consumed so far
  for (const Tag& tag : tags_) {
    if (!tag.matched) continue;
    shown.append(source.substr(copied, tag.position - copied));
    AppendRun(runs, runs.empty() ? 0 : runs.back().begin + runs.back().length, shown.size(), depth > 0);
    depth += tag.opens ? 1 : -1;
    copied = tag.position + (tag.opens ? kOpen.size() : kClose.size());
  }
  shown.append(source.substr(copied));
  AppendRun(runs, runs.empty() ? 0 : runs.back().begin + runs.back().length, shown.size(), depth > 0);
}

}  // namespace engine::ui
