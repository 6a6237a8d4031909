#pragma once
// The options screen: a panel over whatever is showing (the main menu or the pause menu), one row per
// option with a previous and a next control around the current choice, "Reset to defaults" and
// "Back". Each change is stored, saved and applied at once; a volume change plays a short test sound
// through the bus it changed.

#include <array>

#include "content/options/OptionValues.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class World;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace content::options {

class OptionsScreen : public engine::Component {
 public:
  engine::GameObject* layer = nullptr;  // the dimmed panel, hidden while closed
  std::array<engine::ui::Text*, kOptionCount> choiceLabels{};
  std::array<engine::AudioSource*, engine::kAudioBusCount> testSounds{};

  // Shows the screen with what the settings hold.
  void Open();
  void Close();
  bool IsOpen() const;

  void Change(Option option, int direction);
  void ResetToDefaults();
  const OptionValues& values() const { return values_; }

 private:
  void StoreAndApply();
  void ShowChoices();
  void PlayTestSound(Option changed);

  OptionValues values_;
};

// The screen on a canvas of its own drawn over every other, closed.
OptionsScreen& BuildOptionsScreen(engine::World& world);
// Opens the scene's options screen (from a menu's button); false when the scene has none.
bool OpenOptionsScreen(engine::World& world);

}  // namespace content::options
