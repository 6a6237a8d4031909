#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"
#include "tests/support/Recorder.h"

using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Destroys its target during its own update, then checks the target still answers.
struct Destroyer : engine::Component {
  engine::GameObject* target = nullptr;
  bool targetAnsweredAfterDestroy = false;
  void Update() override {
    if (!target) return;
    engine::Destroy(*target);
    targetAnsweredAfterDestroy = target->name() == "Target";
    target = nullptr;
  }
};

}  // namespace

TEST(Destroy, takes_effect_at_the_end_of_the_frame_and_references_read_empty_at_once) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& parent = harness.world().CreateObject("Target");
  engine::GameObject& child = harness.world().CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>(journal, "child");
  auto& destroyer = harness.world().CreateObject("Destroyer").AddComponent<Destroyer>();
  const engine::Ref<engine::GameObject> parentRef(parent);
  const engine::Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
  harness.Step();
  ASSERT_TRUE(parentRef);
  const size_t before = harness.world().objectCount();

  journal.clear();
  destroyer.target = &parent;
  harness.Step();
  EXPECT_TRUE(destroyer.targetAnsweredAfterDestroy);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(harness.world().objectCount(), before - 2);
  // The child got the updates that came before the destroy in that frame and none after it (being
  // destroyed, it gets no more callbacks), then disable and destroy at the end.
  EXPECT_EQ(journal, (Journal{"child.FixedUpdate", "child.Update", "child.OnDisable", "child.OnDestroy"}));
}

TEST(Destroy, a_reference_stays_empty_when_its_slot_is_reused) {
  Harness harness;
  engine::GameObject& first = harness.world().CreateObject("First");
  const engine::Ref<engine::GameObject> ref(first);
  harness.world().Destroy(first);
  harness.Step();
  harness.world().CreateObject("Second");
  EXPECT_FALSE(ref);
}

TEST(Destroy, a_delayed_destroy_waits_for_game_time) {
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Boss");
  const engine::Ref<engine::GameObject> ref(object);
  harness.world().Destroy(object, 0.5f);
  harness.Step(29);
  EXPECT_TRUE(ref);
  harness.Step(1);
  EXPECT_FALSE(ref);
}

TEST(Destroy, a_component_alone_can_go_and_its_object_stays) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>(journal, "");
  harness.Step();
  harness.world().Destroy(recorder);
  harness.Step();
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "OnDestroy");
  journal.clear();
  harness.Step();
  EXPECT_TRUE(journal.empty());
}

namespace {
// Moves itself out from under its parent when switched off, as a pooled effect going home does.
struct LeavesOnDisable : engine::Component {
  void OnDisable() override { transform().SetParent(nullptr); }
};
}  // namespace

TEST(Destroy, a_child_moved_out_from_under_a_destroyed_parent_still_goes) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  const size_t before = harness.world().objectCount();
  engine::GameObject& zombie = harness.world().CreateObject("Zombie");
  engine::GameObject& moved = harness.world().CreateObject("Moved", &zombie.transform());
  moved.AddComponent<Recorder>(journal, "moved");
  engine::GameObject& effect = harness.world().CreateObject("Effect", &zombie.transform());
  effect.AddComponent<LeavesOnDisable>();
  effect.AddComponent<Recorder>(journal, "effect");
  harness.Step();

  harness.world().Destroy(zombie);
  moved.transform().SetParent(nullptr);  // before the end of the frame
  harness.Step();                        // and the effect leaves during the destroy itself
  EXPECT_EQ(harness.world().objectCount(), before);
  journal.clear();
  harness.Step();
  EXPECT_TRUE(journal.empty());
}

namespace {
struct LeavesOnDestroy : engine::Component {
  void OnDestroy() override { transform().SetParent(nullptr); }
};
}  // namespace

TEST(Destroy, a_child_leaving_its_parent_from_its_destroy_callback_does_not_cost_its_sibling_that_callback) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& zombie = harness.world().CreateObject("Zombie");
  harness.world().CreateObject("Effect", &zombie.transform()).AddComponent<LeavesOnDestroy>();
  harness.world().CreateObject("Hands", &zombie.transform()).AddComponent<Recorder>(journal, "hands");
  harness.Step();
  harness.world().Destroy(zombie);
  journal.clear();
  harness.Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hands.OnDestroy"), 1);
}
