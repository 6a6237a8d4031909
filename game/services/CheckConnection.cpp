/*
 * Runs two coroutines over one shared probe: CheckWithOverlay, used to start, retry or force a
 * check, and BackgroundLoop, which it launches through StartLoop when the result allows. Both take
 * the same steps: BeginCheck starts the probe, the wait calls Advance until it finishes, and
 * TakeCheckResult copies the answer into isConnected. They must not probe at the same time,
 * because each BeginCheck restarts probe_; checkRoutine_ and isCheckingLoopActive keep them apart.
 * An offline result ends the loop and leaves the popup up, unless playingOffline_ is set.
 */
#include "game/services/CheckConnection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/http/HttpUrl.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

void Show(engine::GameObject* panel, bool shown) {
  if (panel != nullptr) panel->SetActive(shown);
}

}  // namespace

std::vector<std::string> CheckConnection::DefaultProbeUrls() {
  return {
      "https://www.gstatic.com/generate_204",
      "https://1.1.1.1/",
      "http://www.msftconnecttest.com/connecttest.txt",
  };
}

void CheckConnection::Awake() {
  // A later copy never takes instance_, so the instance_ tests in the other methods turn its calls
  // into no-ops.
  if (instance_ != nullptr && instance_ != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  DropUnusableProbes();
}

void CheckConnection::OnDisable() {
  if (instance_ != this) return;
  // Switching the object off ended every sequence: no loop runs now, so none is flagged.
  probe_.Cancel();
  checkRoutine_ = {};
  backgroundLoop_ = {};
  isCheckingLoopActive = false;
}

void CheckConnection::OnDestroy() {
  if (instance_ != this) return;
  probe_.Cancel();
  instance_ = nullptr;
}

void CheckConnection::StartBackgroundCheckLoop() {
  if (instance_ != this) return;
  if (isCheckingLoopActive) {
    engine::Log::Info("Connection check loop already running.");
    return;
  }
  if (IsChecking()) {
    engine::Log::Info("Connection check already in progress.");
    return;
  }
  checkRoutine_ = StartSequence(CheckWithOverlay(CheckReason::Start, true));
}

void CheckConnection::RetryNow() {
  // Only from the popup of a finished check: never a second check beside a running one.
  if (instance_ != this || IsChecking() || isCheckingLoopActive) return;
  Show(retryPopup, false);
  checkRoutine_ = StartSequence(CheckWithOverlay(CheckReason::Retry, true));
}

void CheckConnection::ForceConnectionCheck() {
  if (instance_ != this) return;
  // A loop that ran, or a check that was about to start one, runs again once the forced check is online.
  const bool resumeLoop = isCheckingLoopActive || (IsChecking() && checkStartsLoop_);
  // resumeLoop is taken before this because the lines below clear the flag it reads. The probe is
  // cancelled separately, since its request belongs to probe_ and not to a sequence.
  StopAllSequences();
  probe_.Cancel();
  backgroundLoop_ = {};
  isCheckingLoopActive = false;
  checkRoutine_ = StartSequence(CheckWithOverlay(CheckReason::Forced, resumeLoop));
}

void CheckConnection::PlayOffline() {
  if (instance_ != this) return;
  playingOffline_ = true;
  Show(retryPopup, false);
  // With a check under way no loop starts here; CheckWithOverlay sees playingOffline_ when it ends
  // and starts one whatever the result.
  if (!isCheckingLoopActive && !IsChecking()) StartLoop();
}

engine::Sequence CheckConnection::CheckWithOverlay(CheckReason reason, bool startsLoop) {
  checkStartsLoop_ = startsLoop;
  DropUnusableProbes();
  // A successful retry checks twice: its own check, then the start's check before the loop resumes.
  const int checks = reason == CheckReason::Retry ? 2 : 1;
  // With the default connectingDelay of 2 seconds, a successful retry shows the overlay for at
  // least 4 seconds; a failed first check leaves after one pass.
  for (int check = 0; check < checks; ++check) {
    Show(connectingUI, true);
    SetRetryUsable(false);
    co_await engine::WaitForSecondsRealtime(connectingDelay);
    BeginCheck();
    // Without network reachability the probe has already ended in BeginCheck, so there is nothing
    // to wait for and the result is offline.
    if (probe_.running()) co_await engine::WaitWhile([this] { return probe_.Advance(); });
    TakeCheckResult();
    Show(connectingUI, false);
    SetRetryUsable(true);
    if (!isConnected) break;
  }
  if (!isConnected && !playingOffline_) {
    Show(retryPopup, true);
    StopBackgroundLoop();
    co_return;
  }
  if (startsLoop || playingOffline_) StartLoop();
}

engine::Sequence CheckConnection::BackgroundLoop() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(checkInterval);
    BeginCheck();
    if (probe_.running()) co_await engine::WaitWhile([this] { return probe_.Advance(); });
    TakeCheckResult();
    if (isConnected || playingOffline_) continue;

    Show(connectingUI, true);
    co_await engine::WaitForSecondsRealtime(connectingDelay);
    Show(retryPopup, true);
    Show(connectingUI, false);
    SetRetryUsable(true);
    // The loop ends here; the retry starts a new one.
    backgroundLoop_ = {};
    // RetryNow returns early while this flag is set, so the popup's button would do nothing if it
    // stayed true.
    isCheckingLoopActive = false;
    co_return;
  }
}

void CheckConnection::BeginCheck() {
  auto& client = engine::Engine::Current().GetOrAddSystem<engine::http::HttpClient>();
  probe_.Begin(client, urlsToCheck, probeTimeoutSeconds);
}

// isConnected starts out true, so a first offline result logs a warning while a first online
// result logs nothing.
void CheckConnection::TakeCheckResult() {
  const bool wasConnected = isConnected;
  isConnected = probe_.online();
  if (wasConnected && !isConnected) engine::Log::Warning("Connection check: offline ({})", probe_.lastFailure());
  if (!wasConnected && isConnected) engine::Log::Info("Connection check: online again");
}

void CheckConnection::StartLoop() {
  StopBackgroundLoop();  // a new loop replaces the old one
  backgroundLoop_ = StartSequence(BackgroundLoop());
  isCheckingLoopActive = backgroundLoop_.IsRunning();
}

void CheckConnection::StopBackgroundLoop() {
  if (!backgroundLoop_.IsEmpty()) StopSequence(backgroundLoop_);
  backgroundLoop_ = {};
  isCheckingLoopActive = false;
}

void CheckConnection::SetRetryUsable(bool usable) {
  if (retryButton != nullptr) retryButton->SetInteractable(usable);
}

// Runs in Awake and again before each overlay check, as urlsToCheck is public and may have
// changed. The probe keeps a pointer to this list, so it is edited here only while no probe is
// running.
void CheckConnection::DropUnusableProbes() {
  std::erase_if(urlsToCheck, [](const std::string& url) {
    if (engine::http::IsAbsoluteHttpUrl(url)) return false;
    engine::Log::Warning("Connection probe '{}' dropped: only absolute http and https URLs are probed",
                         engine::http::UrlForLog(url));
    return true;
  });
  if (!urlsToCheck.empty()) return;
  engine::Log::Warning("No usable connection probes; probing the default endpoints");
  urlsToCheck = DefaultProbeUrls();
}

}  // namespace game
