#pragma once
// The menu scene: the main screen (logo, play, exit, info) whose elements appear one after another,
// the exit popup over it, and the mode screen with its tabs, where the player starts the shooting
// (survival) mode or, once the shooting mode has been won, the security (scanning) mode. The lock is
// read from the stored key "Scanning" every time a tab is shown, so it follows the key at once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "game/SharedTypes.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class MenuManager : public engine::Component {
 public:
  static constexpr float kModeScreenLead = 0.1f;  // seconds before the mode screen's first element

  engine::GameObject* MainScreen = nullptr;
  engine::GameObject* ModeScreen = nullptr;
  engine::GameObject* ExitPopup = nullptr;
  float delay = 0.2f;  // seconds between elements appearing

  // Main screen elements, shown in this order.
  engine::GameObject* Logo = nullptr;
  engine::GameObject* PlayButton = nullptr;
  engine::GameObject* ExitButton = nullptr;
  engine::GameObject* OptionsButton = nullptr;  // comes in with the exit button
  engine::GameObject* Info = nullptr;

  // Mode screen elements, shown in this order.
  engine::GameObject* Title = nullptr;
  engine::GameObject* SurvivalMode = nullptr;
  engine::GameObject* SecurityMode = nullptr;
  engine::GameObject* GunnerMode = nullptr;
  engine::GameObject* NewsFlash = nullptr;
  engine::GameObject* BackButton = nullptr;

  // Shown while the security mode is unlocked / locked.
  engine::GameObject* SecurityPlayButton = nullptr;
  engine::GameObject* New = nullptr;
  engine::GameObject* LockedButton = nullptr;
  engine::GameObject* LockedInfo = nullptr;

  // Indexed alike by the mode tab.
  std::vector<engine::GameObject*> ModeDetails;
  std::vector<engine::ui::Image*> ModeSelectionImage;
  std::vector<engine::GameObject*> SelectionFrame;
  engine::ui::Color SelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::ui::Color NotSelectedColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Start() override;

  // Controls.
  void OnPlayButton();
  void OnBackButton();
  void OnExitButton();
  void OnCloseExitPopup();  // the exit popup's "No"
  void ExitGame();
  void OnShootingMode();
  void OnSecurityMode();
  void ShowModeDetails(int index);

  void ActivateMain();
  void ResetMain();
  void ActivateModeScreen();
  void ResetModeScreen();

  static bool IsSecurityModeUnlocked();

 private:
  engine::Sequence ShowMain();
  engine::Sequence ShowModeScreen();
  void ShowSecurityLock();
  void StartConnectivityCheck();
  static void StartGameplay(GameplayMode mode);

  engine::SequenceHandle mainRoutine_;
  engine::SequenceHandle modeRoutine_;
};

}  // namespace game
