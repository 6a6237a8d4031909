/*
 * Drives the connection overlay and its retry popup with scripted touches, against a test server
 * whose address makes the check fail. The fixture supplies the check, the server and the harness.
 * Its tests point the check at that address, start the loop and step until a result is in before
 * they look at the popup. The last test does without the fixture and follows the single check
 * through real scene loads.
 */
#include "content/services/ConnectionOverlay.h"

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/menu/FrontEndFixture.h"
#include "tests/game/services/ConnectivityFixture.h"

namespace {

namespace ui = engine::ui;

// Adds to the connectivity fixture what touches need: an event system and a fixed screen size. The
// base class is built first, so its harness is ready when eventSystem is initialised.
class ConnectionOverlayTest : public testing_support::ConnectivityFixture {
 protected:
  ConnectionOverlayTest() { engine::Screen::SetSize(1280, 720); }
  ui::EventSystem& eventSystem = harness.world().CreateObject("EventSystem").AddComponent<ui::EventSystem>();
  // A finger down and up on the middle of the named control, as a player taps it.
  void Tap(const char* path) {
    engine::Transform* control = check.transform().Find(path);
    // A failed assertion leaves only Tap, not the calling test, so the message names the path that
    // was not found.
    ASSERT_NE(control, nullptr) << path;
    const engine::Vector2 at = control->gameObject().GetComponent<ui::RectTransform>()->canvasRect().center();
    // Press and release are each followed by a step, so the interface sees them in separate
    // frames, as a press and then its release.
    engine::Input::Scripted().TouchBegan(0, at);
    harness.Step();
    engine::Input::Scripted().TouchEnded(0, at);
    harness.Step();
  }
};

TEST_F(ConnectionOverlayTest, the_popups_retry_and_play_offline_controls_answer_taps) {
  // The only address to check is one the server answers with an error, so each round of checking
  // fails after a single request.
  check.urlsToCheck = {server.Url("/404")};
  check.StartBackgroundCheckLoop();
  StepUntilChecked();
  ASSERT_TRUE(popupShown());

  Tap("RetryPopup/Panel/RetryButton");
  // The tap must take effect within the frames Tap steps: the popup gives way to the overlay
  // before the new result is known.
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(overlayShown());
  StepUntilChecked();
  EXPECT_TRUE(popupShown()) << "still offline";
  // One request from the first check and one from the retry. A third would mean the retry started
  // more than one round.
  EXPECT_EQ(server.requests().size(), 2u);

  Tap("RetryPopup/Panel/PlayOfflineButton");
  EXPECT_FALSE(popupShown());
  // Playing offline closes the popup but leaves the background loop going.
  EXPECT_TRUE(check.IsLoopRunning());
}

TEST_F(ConnectionOverlayTest, the_overlay_and_the_popup_take_the_touches_meant_for_the_scene_below) {
  const engine::Vector2 corner{10.0f, 10.0f};
  // Asks while the finger is still down, then lifts it, so each call starts with no finger on the
  // screen. It steps two frames, which also move the check along.
  const auto fingerOverInterface = [&] {
    engine::Input::Scripted().TouchBegan(0, corner);
    harness.Step();
    const bool over = eventSystem.IsPointerOverGameObject(0);
    engine::Input::Scripted().TouchEnded(0, corner);
    harness.Step();
    return over;
  };
  // With no check started, nothing covers the corner. Without this, the later results could come
  // from something else lying there.
  EXPECT_FALSE(fingerOverInterface());
  check.urlsToCheck = {server.Url("/404")};
  check.StartBackgroundCheckLoop();
  // Has to be asked before StepUntilChecked, while the first check is still under way and the
  // overlay is up.
  EXPECT_TRUE(fingerOverInterface()) << "the connecting overlay";
  StepUntilChecked();
  ASSERT_TRUE(popupShown());
  EXPECT_TRUE(fingerOverInterface()) << "the retry popup";
}

TEST(ConnectivityCheckInTheGame, one_check_exists_from_the_first_scene_on_and_outlives_scene_loads) {
  testing_support::Harness harness;
  // The menu starts the check: its probe stays on this machine.
  const testing_support::ProbeOverride probes("http://127.0.0.1:" + std::to_string(testing_support::ClosedLocalPort()) +
                                              "/");
  content::RegisterScenes(harness.engine().scenes());
  harness.engine().scenes().LoadSceneImmediately(content::kMenuScene);
  game::CheckConnection* check = game::CheckConnection::Instance();
  ASSERT_NE(check, nullptr);
  // Neither panel may be showing right after the load, before a frame has been stepped.
  EXPECT_FALSE(check->connectingUI->activeSelf());
  EXPECT_FALSE(check->retryPopup->activeSelf());
  EXPECT_EQ(&content::AddConnectivityCheck(harness.world()), check) << "building again keeps the one check";

  harness.engine().scenes().LoadSceneImmediately(content::kLoadingScene);
  harness.Step();
  // Comparing addresses tells the surviving check from a new one made by the second scene. The
  // lookup by name below shows that its object is still in the world too.
  EXPECT_EQ(game::CheckConnection::Instance(), check);
  EXPECT_NE(harness.world().Find("CheckConnection"), nullptr);
}

}  // namespace
