#pragma once
// The subtitles of one spoken clip: its lines in playing order. Authored by content and kept for
// the scene's life, so players hold it by pointer.

#include <vector>

#include "game/frontend/SubtitleLine.h"

namespace game {

struct SubtitleTrack {
  std::vector<SubtitleLine> lines;  // in playing order
};

}  // namespace game
