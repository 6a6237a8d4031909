#pragma once
// A headless engine with the local ad provider: a journal of every event it delivers (with the frame
// it came in), and a finger that taps the provider's controls where they are on the screen.

#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace ads_testing {

using engine::ads::AdFormat;

struct AdFixture {
  testing_support::Harness harness;
  engine::ads::AdService& service;
  std::vector<std::string> journal;

  explicit AdFixture(engine::ads::AdProviderConfig config = Quick())
      : service(harness.engine().GetOrAddSystem<engine::ads::AdService>()) {
    service.Configure(config);
  }

  // Loads in a tenth of a second and short countdowns, so tests step few frames.
  static engine::ads::AdProviderConfig Quick() {
    engine::ads::AdProviderConfig config;
    config.loadSeconds = 0.1f;
    config.interstitialSeconds = 1.0f;
    config.rewardedSeconds = 2.0f;
    config.appOpenSeconds = 1.0f;
    return config;
  }

  // Writes "<format> <event>" for every event of the format into the journal.
  void Record(AdFormat format) {
    const std::string name{engine::ads::AdFormatName(format)};
    engine::ads::AdEvents& events = service.events(format);
    auto note = [this, name](const char* what) { return [this, name, what] { journal.push_back(name + " " + what); }; };
    auto noteError = [this, name](const char* what) {
      return [this, name, what](engine::ads::AdErrorCode code) {
        journal.push_back(name + " " + what + " " + std::string(engine::ads::AdErrorName(code)));
      };
    };
    events.onLoaded = note("loaded");
    events.onLoadFailed = noteError("load failed");
    events.onDisplayed = note("displayed");
    events.onDisplayFailed = noteError("display failed");
    events.onClicked = note("clicked");
    events.onHidden = note("hidden");
    events.onRewardReceived = note("reward");
  }

  bool Journaled(const std::string& entry) const {
    for (const std::string& line : journal) {
      if (line == entry) return true;
    }
    return false;
  }

  // A finger down on the button's centre in one frame and up in the next, as a person taps.
  void Tap(engine::ui::Button& button) {
    const engine::Vector2 at = button.gameObject().GetComponent<engine::ui::RectTransform>()->canvasRect().center();
    engine::Input::Scripted().TouchBegan(0, at);
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, at);
    harness.Step();
  }

  // Steps until the full-screen advertisement can be closed (its countdown is over) and closes it.
  void WatchToTheEndAndClose() {
    while (service.fullScreenShowing() && service.secondsLeft() > 0.0f) harness.Step();
    harness.Step();
    if (engine::ui::Button* close = service.closeControl()) Tap(*close);
  }
};

}  // namespace ads_testing
