/*
 * Turns a voice clip's timed cues into a subtitle track, keeping their order, start and end times
 * and text.
 */
#include "content/presentation/SubtitleTracks.h"

namespace content {

game::SubtitleTrack SubtitleTrackOf(const sound::VoiceClip& voice) {
  game::SubtitleTrack track;
  track.lines.reserve(voice.subtitles.size());
  for (const sound::SubtitleCue& cue : voice.subtitles) track.lines.push_back({cue.startTime, cue.endTime, cue.text});
  return track;
}

}  // namespace content
