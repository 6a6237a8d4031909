#pragma once
// Shows the timed lines of a spoken clip in a label, typing each out character by character while
// its words are spoken. One track at a time: a new track, or StopSubtitles, ends the old one and its
// typing, so nothing writes to the label afterwards.

#include <string>

#include "engine/core/Component.h"
#include "game/frontend/SubtitleTrack.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Text;
}

namespace game {

class SubtitleManager : public engine::Component {
 public:
  engine::ui::Text* subtitleText = nullptr;     // the label the lines go to
  const SubtitleTrack* currentTrack = nullptr;  // content's track, alive for the scene
  engine::AudioSource* audioSource = nullptr;   // plays the clip; may be absent
  float charactersPerSecond = 30.0f;            // 0 or less (or not a number) shows each line whole at once

  // Starts `track` in `label`, kept in step with `source` (which may already be part way into its
  // clip), cancelling the track in progress. No track, an empty one or no label shows nothing.
  void PlaySubtitles(engine::ui::Text* label, const SubtitleTrack* track, engine::AudioSource* source);
  // Cancels the track in progress and clears its label.
  void StopSubtitles();

  bool IsPlaying() const { return subtitleRoutine_.IsRunning(); }

  engine::Sequence SubtitleRoutine();
  // Types `fullText` into the label and keeps it up for `maxDuration` seconds; a line whose typing
  // would take longer is cut off when its time is up.
  engine::Sequence TypeLine(std::string fullText, float maxDuration);

 private:
  void CancelTrack();

  engine::SequenceHandle subtitleRoutine_;
  engine::SequenceHandle typingRoutine_;
};

}  // namespace game
