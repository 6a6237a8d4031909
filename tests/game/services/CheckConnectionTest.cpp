/*
 * Drives the connection check with a test server that records the requests it gets, so each test
 * can compare the exact probes sent with what the player sees. A check started by the game shows
 * the overlay for about two seconds, then asks the probe URLs in order until one succeeds. Success
 * starts the background loop; failure brings up the popup, from which the player can retry or play
 * offline. Tests that need a running loop call Connect first, then move on with
 * StepThroughOneLoopCheck. Scene loads, second copies, a paused game and overlapping calls are
 * covered too.
 */
#include "game/services/CheckConnection.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "tests/game/services/ConnectivityFixture.h"

namespace {

using engine::LogLevel;
using CheckConnectionTest = testing_support::ConnectivityFixture;
using Paths = std::vector<std::string>;

TEST_F(CheckConnectionTest, a_first_probe_answering_204_succeeds_after_one_request_behind_the_overlay) {
  // The second URL is there to show that it is not asked: one success ends the round, so its path
  // must be missing from the server's record.
  check.urlsToCheck = {server.Url("/204"), server.Url("/404")};
  check.StartBackgroundCheckLoop();
  EXPECT_TRUE(overlayShown());
  harness.StepSeconds(1.9f);
  EXPECT_TRUE(server.requests().empty()) << "nothing is asked before the overlay's delay is over";
  StepUntilChecked();
  EXPECT_EQ(server.paths(), Paths{"/204"});
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(check.isConnected);
  EXPECT_TRUE(check.IsLoopRunning());
}

TEST_F(CheckConnectionTest, failing_probes_move_on_to_the_next_and_a_time_out_counts_as_failed) {
  // Keeps the wait for the slow endpoint short; running out of time moves the check on just as an
  // error status does.
  check.probeTimeoutSeconds = 1;
  check.urlsToCheck = {server.Url("/404"), server.Url("/500"), closedUrl(), server.Url("/slow"),
                       server.Url("/redirect")};
  Connect();
  // The closed URL is missing from the record because its request never reaches the server.
  EXPECT_EQ(server.paths(), (Paths{"/404", "/500", "/slow", "/redirect", "/204"}));
}

TEST_F(CheckConnectionTest, with_no_reachability_no_request_is_sent_and_the_popup_follows_the_overlay) {
  client.OverrideReachability(false);
  check.StartBackgroundCheckLoop();
  // The two steps put the checks at 1.95 and 2.05 s, one on each side of the overlay's two
  // seconds.
  harness.StepSeconds(1.95f);
  EXPECT_TRUE(overlayShown());
  EXPECT_FALSE(popupShown());
  harness.StepSeconds(0.1f);
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(check.isConnected);
  EXPECT_FALSE(check.IsLoopRunning());
  EXPECT_TRUE(server.requests().empty());
  // The reason in brackets tells this case apart from a probe that was sent and failed.
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, "Connection check: offline (the device reports no network)"));
}

TEST_F(CheckConnectionTest, every_wait_runs_on_unscaled_time_so_a_paused_game_still_checks) {
  // With a time scale of 0, a wait on scaled time would never end and the steps below would never
  // see a finished check.
  engine::Time::SetTimeScale(0.0f);
  Connect();
  StepThroughOneLoopCheck();
  EXPECT_EQ(server.paths(), (Paths{"/204", "/204"}));
  EXPECT_TRUE(check.IsLoopRunning());
}

TEST_F(CheckConnectionTest, losing_the_connection_in_play_shows_the_overlay_for_two_seconds_then_the_popup) {
  Connect();
  // Replaced while the loop is running: the next round reads the list afresh, so the connection
  // appears to be lost without a restart.
  check.urlsToCheck = {closedUrl()};
  harness.StepSeconds(check.checkInterval);
  // The overlay goes up only when the loop's probe has failed, so the two seconds are counted from
  // that moment and not from the end of the interval.
  StepUntil([this] { return overlayShown(); });
  harness.StepSeconds(1.9f);
  EXPECT_FALSE(popupShown());
  // Brings the time since the overlay appeared to 1.9 + 0.15 = 2.05 s.
  harness.StepSeconds(0.15f);
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(check.isConnected);
  EXPECT_FALSE(check.IsLoopRunning());
  EXPECT_TRUE(check.retryButton->IsInteractable());
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, "Connection check: offline (Couldn't connect to server)"));
}

TEST_F(CheckConnectionTest, a_successful_retry_checks_twice_behind_the_overlay_before_the_loop_resumes) {
  client.OverrideReachability(false);
  check.StartBackgroundCheckLoop();
  StepUntilChecked();
  ASSERT_TRUE(popupShown());

  client.OverrideReachability(true);
  check.retryButton->Press();
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(overlayShown());
  EXPECT_FALSE(check.retryButton->IsInteractable()) << "the retry control is not usable during a check";
  // Stops exactly between the two checks: the retry's own probe has been answered and the one made
  // by the start has not been sent yet.
  StepUntil([this] { return server.requests().size() == 1 && !probing(); });
  harness.Step(2);
  EXPECT_TRUE(overlayShown()) << "the start's own check follows behind the overlay";
  EXPECT_FALSE(check.IsLoopRunning());
  StepUntilChecked();
  // One probe from the retry and one from the start that follows it.
  EXPECT_EQ(server.paths(), (Paths{"/204", "/204"}));
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(check.IsLoopRunning());
}

TEST_F(CheckConnectionTest, a_failed_retry_shows_the_popup_again_with_the_loop_stopped) {
  check.urlsToCheck = {server.Url("/404")};
  check.StartBackgroundCheckLoop();
  StepUntilChecked();
  check.RetryNow();
  StepUntilChecked();
  // One request for the start and one for the retry. A retry that fails does not go on to the
  // start's second check.
  EXPECT_EQ(server.paths(), (Paths{"/404", "/404"}));
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(check.IsLoopRunning());
}

TEST_F(CheckConnectionTest, starting_while_the_loop_runs_only_logs) {
  Connect();
  check.StartBackgroundCheckLoop();
  EXPECT_TRUE(harness.Logged(LogLevel::Info, "Connection check loop already running."));
  // The loop flag is what turns this call away, so neither the overlay nor a new check may appear.
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(check.IsChecking());
}

TEST_F(CheckConnectionTest, start_retry_and_forced_checks_share_one_guard) {
  check.StartBackgroundCheckLoop();
  check.StartBackgroundCheckLoop();  // the first check has not ended, so the loop flag is still down
  check.RetryNow();
  // Only the second start logs this line; the retry is turned away without it, or the count would
  // be 2.
  EXPECT_EQ(harness.LoggedCount(LogLevel::Info, "Connection check already in progress."), 1u);
  StepUntilChecked();
  EXPECT_EQ(server.paths(), Paths{"/204"});

  // A forced check takes over: the loop is down while it runs and back once it is online.
  check.ForceConnectionCheck();
  EXPECT_FALSE(check.IsLoopRunning());
  // Comes while the first forced check is still running and must not send a probe of its own.
  check.ForceConnectionCheck();
  StepUntilChecked();
  EXPECT_EQ(server.paths(), (Paths{"/204", "/204"}));
  EXPECT_TRUE(check.IsLoopRunning());

  // Only one loop runs after all that: one probe per interval.
  StepThroughOneLoopCheck();
  harness.Step(2);
  // One probe each from the start, the forced check and the loop. A second loop left running would
  // make it four.
  EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(CheckConnectionTest, a_forced_check_with_no_loop_before_leaves_the_loop_flag_down) {
  check.ForceConnectionCheck();
  StepUntilChecked();
  EXPECT_TRUE(check.isConnected);
  // A forced check puts back a loop that it had taken down, but does not start one that was not
  // running.
  EXPECT_FALSE(check.IsLoopRunning());
  EXPECT_FALSE(overlayShown());
}

TEST_F(CheckConnectionTest, switching_the_check_off_lowers_the_loop_flag_and_a_start_afterwards_checks_again) {
  Connect();
  check.gameObject().SetActive(false);
  // If the flag stayed up, the start below would only log that the loop is already running and
  // nothing would be checked again.
  EXPECT_FALSE(check.IsLoopRunning());
  check.gameObject().SetActive(true);
  check.StartBackgroundCheckLoop();
  StepUntilChecked();
  EXPECT_TRUE(check.IsLoopRunning());
  // One probe from Connect and one from the new start.
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CheckConnectionTest, play_offline_hides_the_popup_for_the_run_while_the_loop_keeps_checking) {
  check.urlsToCheck = {server.Url("/404")};
  check.StartBackgroundCheckLoop();
  StepUntilChecked();
  ASSERT_TRUE(popupShown());

  check.PlayOffline();
  EXPECT_FALSE(popupShown());
  // The loop runs although the last check failed, so that a connection that returns can be
  // noticed.
  EXPECT_TRUE(check.IsLoopRunning());
  StepThroughOneLoopCheck();
  // Waits out the time after which a failed loop check would normally have replaced the overlay
  // with the popup.
  harness.StepSeconds(check.connectingDelay + 0.1f);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(check.isConnected);

  check.urlsToCheck = {server.Url("/204")};
  StepThroughOneLoopCheck();
  harness.Step(2);
  // The running loop finds the connection by itself, with no retry or restart.
  EXPECT_TRUE(check.isConnected);
  EXPECT_TRUE(check.IsLoopRunning());
}

TEST_F(CheckConnectionTest, a_second_copy_destroys_itself_and_answers_no_call) {
  engine::GameObject& copyObject = harness.world().CreateObject("CheckConnectionCopy");
  auto& copy = copyObject.AddComponent<game::CheckConnection>();
  EXPECT_EQ(game::CheckConnection::Instance(), &check);
  copy.urlsToCheck = {server.Url("/200")};
  // The copy can still be called in the frame in which it was made, so its methods must do nothing
  // by themselves.
  copy.StartBackgroundCheckLoop();
  copy.ForceConnectionCheck();
  // Longer than the overlay's two seconds, so a check begun by the copy would have reached the
  // server by now.
  harness.StepSeconds(3.0f);
  EXPECT_EQ(harness.world().Find("CheckConnectionCopy"), nullptr);
  EXPECT_EQ(game::CheckConnection::Instance(), &check);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CheckConnectionTest, the_check_and_its_loop_outlive_scene_loads) {
  engine::SceneManager& scenes = harness.engine().scenes();
  scenes.Register({"Elsewhere", {}, [](engine::World& world) { world.CreateObject("Elsewhere"); }});
  Connect();
  scenes.LoadSceneImmediately("Elsewhere");
  EXPECT_EQ(game::CheckConnection::Instance(), &check);
  StepThroughOneLoopCheck();
  // The second request comes from the loop after the load, which shows that the loop itself
  // survived and not just the object.
  EXPECT_EQ(server.requests().size(), 2u);
}

// Uses a bare harness instead of the fixture, so the component starts without the fixture's
// wiring.
TEST(CheckConnectionProbes, unusable_probe_urls_are_dropped_and_an_empty_list_falls_back_to_the_defaults) {
  testing_support::Harness harness;
  auto& check = harness.world().CreateObject("Check").AddComponent<game::CheckConnection>();
  // With no network reported, no probe is sent, so the default endpoints are never contacted from
  // a test.
  harness.engine().GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(false);
  check.urlsToCheck = {"ftp://127.0.0.1/", "http://127.0.0.1:9/ok"};
  check.ForceConnectionCheck();
  // No frame has run, so the list is cleaned, in place, within the call itself.
  EXPECT_EQ(check.urlsToCheck, std::vector<std::string>{"http://127.0.0.1:9/ok"});
  EXPECT_TRUE(harness.Logged(
      LogLevel::Warning, "Connection probe 'ftp://127.0.0.1/' dropped: only absolute http and https URLs are probed"));
  // Neither entry is an absolute http or https URL, so the cleaned list is empty and the defaults
  // take its place.
  check.urlsToCheck = {"not a url", ""};
  check.ForceConnectionCheck();
  EXPECT_EQ(check.urlsToCheck, game::CheckConnection::DefaultProbeUrls());
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, "No usable connection probes; probing the default endpoints"));
}

}  // namespace
