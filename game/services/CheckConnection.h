#pragma once
// Keeps the game told whether the device is online. From the menu on it checks the probe URLs behind
// a connecting overlay, then re-checks in the background every few seconds for as long as the game
// runs; offline, a retry popup covers the screen until a retry succeeds or the player chooses to
// play offline. One instance lives for the whole process; a later copy destroys itself.
//
// Every wait runs on unscaled time, so a check started while the game is paused still ends. One
// check runs at a time: starting, retrying and forcing a check share one guard.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/ConnectionProbe.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class CheckConnection : public engine::Component {
 public:
  static CheckConnection* Instance() { return instance_; }

  engine::GameObject* connectingUI = nullptr;  // the connecting overlay
  engine::GameObject* retryPopup = nullptr;    // offline popup; its button calls RetryNow
  engine::ui::Button* retryButton = nullptr;   // the popup's retry button
  // Endpoints asked in order. URLs other than absolute http and https ones are dropped with a
  // warning; a list left empty falls back to the defaults.
  std::vector<std::string> urlsToCheck = DefaultProbeUrls();
  float checkInterval = 5.0f;    // real seconds between background checks
  float connectingDelay = 2.0f;  // real seconds the overlay shows before a check
  int probeTimeoutSeconds = 5;   // per probe request, whole seconds
  bool isCheckingLoopActive = false;
  bool isConnected = true;

  static std::vector<std::string> DefaultProbeUrls();

  bool IsLoopRunning() const { return isCheckingLoopActive; }
  // A check with overlay (a start, a retry or a forced check) is under way.
  bool IsChecking() const { return checkRoutine_.IsRunning(); }

  // The menu calls this when it starts, unless the loop runs already.
  void StartBackgroundCheckLoop();
  // The retry popup's button: checks again behind the overlay, and resumes the loop when online.
  void RetryNow();
  // An immediate check with overlay; the background loop, if one ran, starts again when online.
  void ForceConnectionCheck();
  // The retry popup's "Play offline": hides the popup for the rest of this run while the background
  // loop keeps checking.
  void PlayOffline();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class CheckReason { Start, Retry, Forced };

  engine::Sequence CheckWithOverlay(CheckReason reason, bool resumeLoop);
  engine::Sequence BackgroundLoop();
  void BeginCheck();
  void TakeCheckResult();  // logs when the device goes offline or comes back
  void StartLoop();
  void StopBackgroundLoop();
  void SetRetryUsable(bool usable);
  void DropUnusableProbes();

  static inline CheckConnection* instance_ = nullptr;
  engine::SequenceHandle checkRoutine_;
  engine::SequenceHandle backgroundLoop_;
  ConnectionProbe probe_;
  bool playingOffline_ = false;
  bool checkStartsLoop_ = false;  // the running check starts the background loop when online
};

}  // namespace game
