#include "game/frontend/SubtitleManager.h"

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// The typed duration grows in single-precision steps of one character time, which can land a hair
// short of the line's time (twelve steps of 1/12 s make 0.99999994 s); within this much the time
// counts as reached, so a line never shows one character more than its time allows.
constexpr float kTypedTimeTolerance = 1e-4f;

// The end of the character that starts at `from`, stepping over a whole UTF-8 sequence.
size_t NextCharacterEnd(std::string_view text, size_t from) {
  size_t end = from + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
  return end;
}

}  // namespace

void SubtitleManager::PlaySubtitles(engine::ui::Text* label, const SubtitleTrack* track, engine::AudioSource* source) {
  CancelTrack();
  subtitleText = label;
  currentTrack = track;
  audioSource = source;
  subtitleRoutine_ = StartSequence(SubtitleRoutine());
}

void SubtitleManager::StopSubtitles() {
  CancelTrack();
  if (subtitleText) subtitleText->SetText("");
}

void SubtitleManager::CancelTrack() {
  // The typing runs as a sequence of its own; left running it would go on writing into the label
  // of a track that is over.
  StopSequence(typingRoutine_);
  StopSequence(subtitleRoutine_);
  typingRoutine_ = {};
  subtitleRoutine_ = {};
}

engine::Sequence SubtitleManager::SubtitleRoutine() {
  const SubtitleTrack* track = currentTrack;
  engine::ui::Text* label = subtitleText;
  if (!track || track->lines.empty() || !label) co_return;

  label->SetText("");
  const float audioStart = audioSource ? audioSource->time() : 0.0f;
  const float startedAt = engine::Time::time();
  for (const SubtitleLine& line : track->lines) {
    // A line already due (the clip started before the track) starts at once.
    const float untilLine = line.startTime - audioStart - (engine::Time::time() - startedAt);
    if (untilLine > 0.0f) co_await engine::WaitForSeconds(untilLine);
    typingRoutine_ = StartSequence(TypeLine(line.text, line.endTime - line.startTime));
    const engine::SequenceHandle typing = typingRoutine_;
    co_await typing;
    label->SetText("");
  }
  typingRoutine_ = {};
  subtitleRoutine_ = {};
}

engine::Sequence SubtitleManager::TypeLine(std::string fullText, float maxDuration) {
  engine::ui::Text* label = subtitleText;
  if (!label) co_return;
  label->SetText("");
  // No typing speed would wait for ever on the first character: the line is shown whole instead.
  if (!(charactersPerSecond > 0.0f)) {
    label->SetText(fullText);
    if (maxDuration > 0.0f) co_await engine::WaitForSeconds(maxDuration);
    co_return;
  }

  const float characterTime = 1.0f / charactersPerSecond;
  float typedDuration = 0.0f;
  for (size_t shown = 0; shown < fullText.size();) {
    shown = NextCharacterEnd(fullText, shown);
    label->SetText(std::string_view(fullText).substr(0, shown));
    co_await engine::WaitForSeconds(characterTime);
    typedDuration += characterTime;
    if (typedDuration + kTypedTimeTolerance >= maxDuration) co_return;  // out of time: the rest stays unshown
  }
  const float rest = maxDuration - typedDuration;
  if (rest > kTypedTimeTolerance) co_await engine::WaitForSeconds(rest);
}

}  // namespace game
