#pragma once
// A headless engine with the game's connectivity check and its interface, probing a local HTTP
// server. Frames are stepped at the harness's frame time; stepping until a check is done sleeps a
// millisecond a frame so the real requests can move on.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "content/services/ConnectionOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/http/HttpClient.h"
#include "game/services/CheckConnection.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"

namespace testing_support {

class ConnectivityFixture : public ::testing::Test {
 protected:
  ConnectivityFixture() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    client.OverrideReachability(true);
    check.urlsToCheck = {server.Url("/204")};
  }
  ~ConnectivityFixture() override {
    for (const auto& request : server.requests()) EXPECT_EQ(request.method, "HEAD") << request.path;
  }

  // Steps frames until `done` holds, at most `giveUpSeconds` of real time.
  void StepUntil(const std::function<bool()>& done, float giveUpSeconds = 10.0f) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<float>(giveUpSeconds);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      harness.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done()) << "gave up waiting";
  }
  void StepUntilChecked() {
    StepUntil([this] { return !check.IsChecking(); });
  }
  // Starts the check and steps until it is online with its loop running.
  void Connect() {
    check.StartBackgroundCheckLoop();
    StepUntilChecked();
    ASSERT_TRUE(check.isConnected);
    ASSERT_TRUE(check.IsLoopRunning());
  }
  // Steps until the background loop has asked its next probe and heard back.
  void StepThroughOneLoopCheck() {
    const size_t before = server.requests().size();
    harness.StepSeconds(check.checkInterval);
    StepUntil([&] { return server.requests().size() > before && !probing(); });
  }
  bool probing() { return client.activeRequestCount() > 0; }

  bool overlayShown() const { return check.connectingUI->activeSelf(); }
  bool popupShown() const { return check.retryPopup->activeSelf(); }
  std::string closedUrl() const { return "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/"; }

  Harness harness;
  LocalHttpServer server;
  engine::http::HttpClient& client = harness.engine().GetOrAddSystem<engine::http::HttpClient>();
  game::CheckConnection& check = content::AddConnectivityCheck(harness.world());
};

}  // namespace testing_support
