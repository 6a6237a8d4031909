#pragma once
// One timed line of a subtitle track, in seconds from the start of its spoken clip.

#include <string>

namespace game {

struct SubtitleLine {
  float startTime = 0.0f;  // seconds from the start of the clip
  float endTime = 0.0f;    // seconds from the start of the clip; the line is up until then
  std::string text;
};

}  // namespace game
