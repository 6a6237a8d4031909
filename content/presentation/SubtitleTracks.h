#pragma once
// Subtitle tracks made from the timed cues of the game's spoken clips.

#include "content/sound/VoiceCatalogue.h"
#include "game/frontend/SubtitleTrack.h"

namespace content {

// One subtitle line per cue, timed as the clip speaks it.
game::SubtitleTrack SubtitleTrackOf(const sound::VoiceClip& voice);

}  // namespace content
