/*
 * Moves one label across the strip, changing its text between passes. Enabling the component puts
 * the label in its base position and starts the sequence; disabling stops it. The index is a
 * member, so the next enabling begins with the headline that was interrupted.
 */
#include "game/frontend/NewsTicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void NewsTicker::OnEnable() {
  if (!newsText || !textRect || !maskRect) {
    engine::Log::Error("NewsTicker on '{}' is missing its newsText, textRect or maskRect", gameObject().name());
    return;
  }
  ResetTextPosition();
  if (!newsMessages.empty()) scrollRoutine_ = StartSequence(ScrollMessages());
}

void NewsTicker::OnDisable() {
  StopSequence(scrollRoutine_);
  scrollRoutine_ = {};
}

void NewsTicker::ResetTextPosition() {
  if (!textRect) return;
  textRect->SetPivot({0.0f, 0.5f});
  textRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  textRect->SetAnchoredPosition({0.0f, 0.0f});
}

engine::Sequence NewsTicker::ScrollMessages() {
  // The strip is measured against the headline's own width, so the label must follow its text.
  newsText->fitWidthToText = true;
  for (;;) {
    const auto count = static_cast<int32_t>(newsMessages.size());
    if (count == 0) co_return;  // the list was emptied: stay where it stopped
    // Brings an index from outside, even a negative one, into range: with three headlines -1
    // becomes 2 and 4 becomes 1.
    currentMessageIndex = ((currentMessageIndex % count) + count) % count;
    newsText->SetText(newsMessages[static_cast<size_t>(currentMessageIndex)]);

    const float startX = maskRect->rect().width();
    // The pivot is at the label's left edge, so minus its width is where its right end leaves the
    // strip. An 800-unit strip and a 300-unit headline make 1100 units, 11 seconds at speed 100.
    const float endX = -textRect->rect().width();
    const float y = textRect->anchoredPosition().y;
    float x = startX;
    textRect->SetAnchoredPosition({x, y});
    while (x > endX) {
      co_await engine::NextFrame();
      x -= scrollSpeed * engine::Time::unscaledDeltaTime();
      textRect->SetAnchoredPosition({x, y});
    }
    co_await engine::WaitForSeconds(delayBetweenMessages);
    currentMessageIndex = (currentMessageIndex + 1) % count;
  }
}

}  // namespace game
