#pragma once
// The game's scenes in a headless engine, for the splash, loading and menu tests. The menu starts
// the connectivity check, so its probe is a local HTTP server on 127.0.0.1 that answers 204: the
// check goes online without a byte leaving the machine. Ads come from the local provider.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "content/Scenes.h"
#include "content/services/ConnectionOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CheckConnection.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"

namespace testing_support {

// Points the connectivity probes of every check built meanwhile at `url`, and back to none after.
class ProbeOverride {
 public:
  explicit ProbeOverride(const std::string& url) { content::SetProbeUrlsOverride({url}); }
  ~ProbeOverride() { content::SetProbeUrlsOverride({}); }
  ProbeOverride(const ProbeOverride&) = delete;
  ProbeOverride& operator=(const ProbeOverride&) = delete;
};

class FrontEndFixture : public ::testing::Test {
 protected:
  explicit FrontEndFixture(
      engine::ads::AdProviderConfig ads = engine::ads::AdProviderConfig::For(engine::ads::AdServiceMode::Off)) {
    engine::Screen::SetSize(1280, 720);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(true);
    harness.engine().GetOrAddSystem<engine::ads::AdService>().Configure(ads);
    content::RegisterScenes(harness.engine().scenes());
  }
  ~FrontEndFixture() override {
    for (const auto& request : server.requests()) EXPECT_EQ(request.method, "HEAD") << request.path;
  }

  void Load(const char* scene) { ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately(scene)); }
  const std::string& activeScene() { return harness.engine().scenes().activeSceneName(); }
  float gameTime() { return harness.engine().time().time(); }
  // Steps frames until `seconds` of game time have passed since the engine started.
  void StepToGameTime(float seconds) {
    while (gameTime() < seconds) harness.Step();
  }
  // Steps frames until `done` holds, at most ten seconds of real time (real requests move meanwhile).
  void StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      harness.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done()) << "gave up waiting";
  }
  // Steps until the menu's first connection check is over, its connecting overlay gone and its
  // background loop running.
  void StepUntilConnected() {
    StepUntil([] {
      const game::CheckConnection* check = game::CheckConnection::Instance();
      return check && check->IsLoopRunning() && !check->IsChecking();
    });
  }

  // A finger down and up on the middle of the named control (switched on), as a player taps it.
  void Tap(const char* name) {
    engine::GameObject* control = harness.world().Find(name);
    ASSERT_NE(control, nullptr) << name;
    const engine::Vector2 at = control->GetComponent<engine::ui::RectTransform>()->canvasRect().center();
    engine::Input::Scripted().TouchBegan(0, at);
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, at);
    harness.Step();
  }

  Harness harness;
  LocalHttpServer server;
  ProbeOverride probes{server.Url("/204")};
};

}  // namespace testing_support
