/*
 * Checks that an idler cross-fades from one named state to the next and picks them by its rules.
 * The Idler helper builds an animator with one-second clips and a resting state, and FadesOver
 * steps frames and lists the target of each new fade. The tests then compare that list with the
 * expected order and count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/survivors/NPCIdleAnimator.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using testing_support::Harness;

namespace {

// An idler with one state per name, each clip one second long, and the state names it cross-faded to.
struct Idler {
  // The names are needed twice, first for the controller's states and then as the idler's own
  // list, so they are moved only after the loop. The list is filled before the build ends.
  explicit Idler(std::vector<std::string> names) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Rest", std::make_shared<engine::AnimationClip>("Rest", 1.0f, true));
    for (const std::string& name : names) {
      controller->AddState(name, std::make_shared<engine::AnimationClip>(name, 1.0f, true));
    }
    harness.world().BeginBuild();
    engine::GameObject& object = harness.world().CreateObject("Guard");
    animator = &object.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    idle = &object.AddComponent<game::NPCIdleAnimator>();
    idle->idleAnimations = std::move(names);
    harness.world().EndBuild();
  }

  // Steps `seconds` and returns the state each new cross-fade led to.
  std::vector<std::string> FadesOver(float seconds) {
    std::vector<std::string> fades;
    std::string previousTarget;
    for (float t = 0.0f; t < seconds; t += Harness::kFrameTime) {
      harness.Step();
      const bool fading = animator->IsInTransition(0);
      const std::string target = fading ? std::string(animator->GetNextAnimatorStateInfo(0).name) : std::string();
      const float time = fading ? animator->GetNextAnimatorStateInfo(0).normalizedTime : 1.0f;
      // A new fade starts from the beginning of its state.
      if (fading && (target != previousTarget || time < lastTime)) fades.push_back(target);
      previousTarget = target;
      // Kept for the next frame: when a state fades into itself the name does not change, and a
      // drop in the state's time is the only sign of a new fade.
      lastTime = time;
    }
    return fades;
  }

  Harness harness;
  engine::Animator* animator = nullptr;
  game::NPCIdleAnimator* idle = nullptr;
  float lastTime = 1.0f;
};

}  // namespace

TEST(NPCIdleAnimator, a_single_state_is_played_again_after_each_cycle) {
  Idler idler({"Idle_A"});
  // Each cycle is the quarter-second fade and the state's one second.
  const auto fades = idler.FadesOver(5.1f);
  EXPECT_EQ(fades, (std::vector<std::string>{"Idle_A", "Idle_A", "Idle_A", "Idle_A", "Idle_A"}));
  EXPECT_EQ(idler.idle->previousAnimation, "Idle_A");
}

TEST(NPCIdleAnimator, two_states_alternate_strictly_even_when_the_draw_repeats) {
  Idler idler({"Idle_A", "Idle_B"});
  // The first 0 gives Idle_A, the next two are refused as repeats, 1 gives Idle_B, two more are
  // refused, and the last 0 gives Idle_A again.
  idler.harness.QueueRandom({0, 0, 0, 1, 1, 1, 0});  // repeats are drawn again
  const auto fades = idler.FadesOver(6.0f);
  ASSERT_GE(fades.size(), 4u);
  EXPECT_EQ(fades[0], "Idle_A");
  for (size_t i = 1; i < fades.size(); ++i) EXPECT_NE(fades[i], fades[i - 1]) << i;
}

TEST(NPCIdleAnimator, with_no_state_names_it_warns_and_leaves_the_animator_alone) {
  Idler idler({});
  EXPECT_TRUE(idler.FadesOver(2.0f).empty());
  EXPECT_TRUE(idler.harness.Logged(LogLevel::Warning, "Guard has no idle animations to play."));
  // The animator is still in the state it started in, so no fade was begun.
  EXPECT_TRUE(idler.animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST(NPCIdleAnimator, a_list_that_names_one_state_twice_plays_it_again_instead_of_drawing_for_ever) {
  // Drawing until the name differs from the last one would not end here, since both entries are
  // equal.
  Idler idler({"Idle_A", "Idle_A"});
  const auto fades = idler.FadesOver(2.6f);
  EXPECT_EQ(fades, (std::vector<std::string>{"Idle_A", "Idle_A", "Idle_A"}));
}
