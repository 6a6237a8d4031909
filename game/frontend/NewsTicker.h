#pragma once
// A news crawl: headlines scroll one after another from the right edge of a masked strip out past
// its left edge, endlessly. It moves by real time, so it keeps scrolling while the game is paused;
// the pause between headlines counts game time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class NewsTicker : public engine::Component {
 public:
  engine::ui::Text* newsText = nullptr;           // the scrolling label; its width follows its text
  engine::ui::RectTransform* textRect = nullptr;  // the label's rectangle, a child of the strip
  engine::ui::RectTransform* maskRect = nullptr;  // the visible strip
  float scrollSpeed = 100.0f;                     // interface units per second
  float delayBetweenMessages = 1.5f;              // seconds of game time
  std::vector<std::string> newsMessages;
  int32_t currentMessageIndex = 0;  // survives the ticker being switched off

  void OnEnable() override;
  void OnDisable() override;

  // Pivot and both anchors at the strip's left middle, at the strip's left edge.
  void ResetTextPosition();
  engine::Sequence ScrollMessages();

  bool IsScrolling() const { return scrollRoutine_.IsRunning(); }

 private:
  engine::SequenceHandle scrollRoutine_;
};

}  // namespace game
