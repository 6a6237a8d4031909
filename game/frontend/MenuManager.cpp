/*
 * Drives the menu's screens by switching scene objects on and off. Activating a screen runs its
 * reset step, stops the reveal sequence held in that screen's handle and starts a new one, which
 * brings the elements in on a timer. The main screen is both the starting point and the place the
 * back button returns to. Starting a mode stores the choice in static state and hands over to the
 * loading scene.
 */
#include "game/frontend/MenuManager.h"

#include <cstddef>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ShowObject.h"
#include "game/services/CheckConnection.h"

namespace game {
namespace {

constexpr const char* kUnlockKey = "Scanning";

template <typename T>
T* At(const std::vector<T*>& items, size_t index) {
  // The tab lists may differ in length; a short one yields null, which the callers skip.
  return index < items.size() ? items[index] : nullptr;
}

}  // namespace

void MenuManager::Start() {
  ActivateMain();
  StartConnectivityCheck();
}

// The check then runs in the background for as long as the game runs; coming back to the menu
// leaves a running loop alone.
void MenuManager::StartConnectivityCheck() {
  CheckConnection* check = CheckConnection::Instance();
  if (!check) {
    engine::Log::Error("MenuManager: there is no CheckConnection; the connection is not checked");
    return;
  }
  if (!check->IsLoopRunning()) check->StartBackgroundCheckLoop();
}

void MenuManager::ActivateMain() {
  ResetMain();
  Show(MainScreen, true);
  // An earlier reveal still waiting would otherwise go on beside the new one and switch elements
  // on ahead of their turn.
  StopSequence(mainRoutine_);
  mainRoutine_ = StartSequence(ShowMain());
}

void MenuManager::ResetMain() {
  for (engine::GameObject* element : {Logo, PlayButton, OptionsButton, ExitButton, Info}) Show(element, false);
}

// With a delay of 0.2 the logo shows at once, play at 0.2 seconds, options and exit at 0.4 and the
// info at 0.6.
engine::Sequence MenuManager::ShowMain() {
  Show(Logo, true);
  co_await engine::WaitForSeconds(delay);
  Show(PlayButton, true);
  co_await engine::WaitForSeconds(delay);
  Show(OptionsButton, true);
  Show(ExitButton, true);
  co_await engine::WaitForSeconds(delay);
  Show(Info, true);
}

void MenuManager::OnPlayButton() {
  Show(MainScreen, false);
  ResetMain();
  Show(ModeScreen, true);
  ActivateModeScreen();
}

void MenuManager::ActivateModeScreen() {
  ResetModeScreen();
  StopSequence(modeRoutine_);
  modeRoutine_ = StartSequence(ShowModeScreen());
}

void MenuManager::ResetModeScreen() {
  for (engine::GameObject* element : {Title, SecurityMode, GunnerMode, BackButton, NewsFlash}) Show(element, false);
  // Goes back to the first tab, which also refreshes the lock.
  ShowModeDetails(0);
}

// With the default delay the title comes at 0.1 seconds, the next four at 0.3, 0.5, 0.7 and 0.9,
// and the back button at 1.1.
engine::Sequence MenuManager::ShowModeScreen() {
  co_await engine::WaitForSeconds(kModeScreenLead);
  for (engine::GameObject* element : {Title, SurvivalMode, SecurityMode, GunnerMode, NewsFlash}) {
    Show(element, true);
    co_await engine::WaitForSeconds(delay);
  }
  Show(BackButton, true);
}

void MenuManager::ShowModeDetails(int index) {
  for (engine::ui::Image* tab : ModeSelectionImage) {
    if (tab) tab->SetColor(NotSelectedColor);
  }
  for (engine::GameObject* frame : SelectionFrame) Show(frame, false);
  for (engine::GameObject* details : ModeDetails) Show(details, false);
  ShowSecurityLock();

  // ModeDetails decides which tabs exist: with three entries 0 to 2 are accepted, while 3 or -1
  // leaves no tab selected, since the old selection is already cleared.
  if (index < 0 || static_cast<size_t>(index) >= ModeDetails.size()) {
    engine::Log::Warning("MenuManager: there is no mode tab {}", index);
    return;
  }
  const auto tab = static_cast<size_t>(index);
  if (engine::ui::Image* image = At(ModeSelectionImage, tab)) image->SetColor(SelectedColor);
  Show(At(SelectionFrame, tab), true);
  Show(At(ModeDetails, tab), true);
}

// Only the key's presence counts, whatever value is stored under it.
bool MenuManager::IsSecurityModeUnlocked() { return engine::Settings::HasKey(kUnlockKey); }

void MenuManager::ShowSecurityLock() {
  const bool unlocked = IsSecurityModeUnlocked();
  Show(LockedButton, !unlocked);
  Show(LockedInfo, !unlocked);
  Show(SecurityPlayButton, unlocked);
  Show(New, unlocked);
}

void MenuManager::OnBackButton() {
  Show(ModeScreen, false);
  ResetModeScreen();
  Show(MainScreen, true);
  ActivateMain();
}

void MenuManager::OnExitButton() { Show(ExitPopup, true); }
void MenuManager::OnCloseExitPopup() { Show(ExitPopup, false); }
void MenuManager::ExitGame() { engine::Application::Quit(); }

void MenuManager::OnShootingMode() { StartGameplay(GameplayMode::Shooting); }
void MenuManager::OnSecurityMode() { StartGameplay(GameplayMode::Scanning); }

void MenuManager::StartGameplay(GameplayMode mode) {
  GameModeManager::SelectedMode = mode;
  Loading::Level = "NewGameplay";
  engine::Scenes::LoadScene("Loading");
}

}  // namespace game
