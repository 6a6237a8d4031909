#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// A component whose sequences write what they reach, with the frame they reach it in.
struct Runner : engine::Component {
  std::vector<std::string> reached;
  int conditionTests = 0;
  bool condition = false;

  void Mark(const std::string& what) { reached.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  engine::Sequence WaitGame(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Mark("game");
  }
  engine::Sequence WaitReal(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Mark("real");
  }
  engine::Sequence WaitFrame() {
    co_await engine::NextFrame();
    Mark("frame");
  }
  engine::Sequence WaitCondition() {
    co_await engine::WaitUntil([this] {
      ++conditionTests;
      return condition;
    });
    Mark("until");
  }
  engine::Sequence NeverWaits() {
    Mark("immediate");
    co_return;
  }
  engine::Sequence Child() {
    Mark("child-begin");
    co_await engine::WaitForSeconds(0.1f);
    Mark("child-end");
  }
  engine::Sequence Parent() {
    Mark("parent-begin");
    co_await StartSequence(Child());
    Mark("parent-end");
  }
  engine::Sequence Forever(std::string name) {
    for (;;) {
      co_await engine::NextFrame();
      Mark(name);
    }
  }
  engine::Sequence WaitsOnConditionThatSwitchesOwnerOff() {
    co_await engine::WaitUntil([this] {
      gameObject().SetActive(false);
      return true;
    });
    Mark("never");
  }
  engine::Sequence SwitchesOwnObjectOff() {
    co_await engine::NextFrame();
    gameObject().SetActive(false);
    Mark("after-switch-off");
    co_await engine::NextFrame();
    Mark("never");
  }
};

Runner& MakeRunner(Harness& harness) { return harness.world().CreateObject("Runner").AddComponent<Runner>(); }

}  // namespace

TEST(Sequence, a_game_time_wait_resumes_on_the_first_frame_the_time_has_passed) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  runner.StartSequence(runner.WaitGame(1.0f));
  harness.Step(59);
  EXPECT_TRUE(runner.reached.empty());
  harness.Step(1);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"game@60"}));
}

TEST(Sequence, waits_of_zero_or_one_frame_resume_on_the_next_frame) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  harness.Step(1);
  runner.StartSequence(runner.WaitGame(0.0f));
  runner.StartSequence(runner.WaitGame(-1.0f));
  runner.StartSequence(runner.WaitFrame());
  EXPECT_TRUE(runner.reached.empty());
  harness.Step(1);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"game@2", "game@2", "frame@2"}));
}

TEST(Sequence, a_sequence_that_never_waits_finishes_inside_its_start) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  const engine::SequenceHandle handle = runner.StartSequence(runner.NeverWaits());
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"immediate@0"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(harness.engine().sequences().runningCount(), 0u);
}

TEST(Sequence, time_scale_zero_holds_game_time_waits_and_not_real_time_waits) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  runner.StartSequence(runner.WaitGame(0.5f));
  runner.StartSequence(runner.WaitReal(0.5f));
  engine::Time::SetTimeScale(0.0f);
  harness.Step(120);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"real@30"}));
  engine::Time::SetTimeScale(1.0f);
  harness.Step(30);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"real@30", "game@150"}));
}

TEST(Sequence, wait_until_tests_its_condition_once_per_frame_from_the_next_frame) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  runner.StartSequence(runner.WaitCondition());
  EXPECT_EQ(runner.conditionTests, 0);
  harness.Step(5);
  EXPECT_EQ(runner.conditionTests, 5);
  runner.condition = true;
  harness.Step(3);
  EXPECT_EQ(runner.conditionTests, 6);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"until@6"}));
}

TEST(Sequence, a_parent_waits_for_its_nested_sequence) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  runner.StartSequence(runner.Parent());
  harness.Step(10);
  EXPECT_EQ(runner.reached,
            (std::vector<std::string>{"parent-begin@0", "child-begin@0", "child-end@6", "parent-end@7"}));
}

TEST(Sequence, stop_by_handle_and_stop_all_end_only_what_they_name) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  const engine::SequenceHandle a = runner.StartSequence(runner.Forever("a"));
  const engine::SequenceHandle b = runner.StartSequence(runner.Forever("b"));
  harness.Step(1);
  runner.StopSequence(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  harness.Step(1);
  runner.StopAllSequences();
  harness.Step(1);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
}

TEST(Sequence, sequences_resume_in_the_order_they_were_started) {
  Harness harness;
  Runner& first = MakeRunner(harness);
  Runner& second = MakeRunner(harness);
  second.StartSequence(second.Forever("x"));
  first.StartSequence(first.Forever("y"));
  second.StartSequence(second.Forever("z"));
  std::vector<std::string> order;
  harness.Step(1);
  EXPECT_EQ(first.reached, (std::vector<std::string>{"y@1"}));
  EXPECT_EQ(second.reached, (std::vector<std::string>{"x@1", "z@1"}));
}

TEST(Sequence, switching_the_owner_off_ends_its_sequences_even_from_inside_one) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  const engine::SequenceHandle own = runner.StartSequence(runner.SwitchesOwnObjectOff());
  const engine::SequenceHandle other = runner.StartSequence(runner.Forever("other"));
  harness.Step(3);
  EXPECT_FALSE(own.IsRunning());
  EXPECT_FALSE(other.IsRunning());
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"after-switch-off@1"}));
  runner.gameObject().SetActive(true);
  harness.Step(2);
  EXPECT_EQ(runner.reached.size(), 1u);
}

TEST(Sequence, destroying_the_owner_ends_its_sequences) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  const engine::SequenceHandle handle = runner.StartSequence(runner.Forever("tick"));
  engine::Destroy(runner.gameObject());
  harness.Step(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(harness.engine().sequences().runningCount(), 0u);
}

TEST(Sequence, a_condition_that_switches_its_owner_off_ends_its_sequence_without_resuming_it) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  const engine::SequenceHandle handle = runner.StartSequence(runner.WaitsOnConditionThatSwitchesOwnerOff());
  harness.Step(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(runner.gameObject().activeInHierarchy());
  EXPECT_TRUE(runner.reached.empty());
  EXPECT_EQ(harness.engine().sequences().runningCount(), 0u);
}

TEST(Sequence, a_time_scale_that_is_not_a_number_is_refused_and_game_time_waits_still_end) {
  Harness harness;
  Runner& runner = MakeRunner(harness);
  engine::Time::SetTimeScale(0.5f);
  engine::Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  engine::Time::SetTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "Time scale nan is not a usable time scale; it stays 0.5"));
  EXPECT_TRUE(harness.Logged(engine::LogLevel::Warning, "Time scale inf is not a usable time scale; it stays 0.5"));
  runner.StartSequence(runner.WaitGame(0.5f));
  harness.Step(60);
  EXPECT_EQ(runner.reached, (std::vector<std::string>{"game@60"}));
}
