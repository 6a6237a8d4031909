#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"
#include "tests/support/Recorder.h"

using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Records the frame's fixed point at which sequences resume.
class SequenceRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    StartSequence(EveryFrame());
  }
  engine::Sequence EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      Write("Sequence");
    }
  }
};

struct Configured : engine::Component {
  int value = 0;
  int valueSeenInAwake = -1;
  void Awake() override { valueSeenInAwake = value; }
};

}  // namespace

TEST(CallbackOrder, awake_and_enable_run_at_once_and_start_comes_before_the_first_update) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("A");
  object.AddComponent<Recorder>(journal, "");
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));

  journal.clear();
  harness.Step();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(journal, (Journal{"Start", "Update", "LateUpdate"}));

  journal.clear();
  harness.Step();  // 2/60 s: the first 0.02 s step is due
  EXPECT_EQ(journal, (Journal{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST(CallbackOrder, sequences_resume_after_update_and_before_late_update) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  harness.world().CreateObject("A").AddComponent<SequenceRecorder>(journal, "");
  harness.Step(2);
  journal.clear();
  harness.Step(2);  // frames 3 and 4 each take one fixed step (at 0.04 s and 0.06 s)
  EXPECT_EQ(journal, (Journal{"FixedUpdate", "Update", "Sequence", "LateUpdate", "FixedUpdate", "Update", "Sequence",
                              "LateUpdate"}));
}

TEST(CallbackOrder, fixed_steps_are_two_hundredths_of_game_time_with_a_cap_per_frame) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  harness.world().CreateObject("A").AddComponent<Recorder>(journal, "");
  harness.Step(1);
  journal.clear();
  harness.Step(60);  // one more second in 1/60 s frames
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "FixedUpdate"), 50);

  journal.clear();
  harness.Step(1, 1.0f);  // a stalled frame catches up a few steps, not fifty
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "FixedUpdate"), engine::TimeState::kMaxFixedStepsPerFrame);
}

TEST(CallbackOrder, switching_an_object_off_and_on_calls_disable_and_enable_every_time) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& parent = harness.world().CreateObject("Parent");
  engine::GameObject& child = harness.world().CreateObject("Child", &parent.transform());
  child.AddComponent<Recorder>(journal, "child");
  harness.Step();
  journal.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  harness.Step();
  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST(CallbackOrder, an_object_built_switched_off_wakes_when_first_switched_on) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& object = harness.world().CreateObject("Hidden");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "");
  harness.Step(3);
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  harness.Step();
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(CallbackOrder, a_component_switched_off_stops_updating_but_keeps_its_sequences) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  auto& recorder = harness.world().CreateObject("A").AddComponent<SequenceRecorder>(journal, "");
  harness.Step(2);
  journal.clear();
  recorder.SetEnabled(false);
  harness.Step(2);
  EXPECT_EQ(journal, (Journal{"OnDisable", "Sequence", "Sequence"}));
}

TEST(CallbackOrder, a_prefab_copy_is_named_clone_and_wakes_after_its_fields_are_set) {
  Harness harness;
  const engine::Prefab prefab{"Crate", [&harness](engine::GameObject& copy) {
                                copy.AddComponent<Configured>().value = 7;
                                harness.world().CreateObject("Lid", &copy.transform());
                              }};
  engine::GameObject& copy = harness.world().Instantiate(prefab);
  EXPECT_EQ(copy.name(), "Crate(Clone)");
  EXPECT_EQ(copy.GetComponent<Configured>()->valueSeenInAwake, 7);
  EXPECT_NE(copy.transform().Find("Lid"), nullptr);
}

namespace {
struct LateSystem : engine::EngineSystem {
  int frames = 0;
  void OnFrameEnd() override { ++frames; }
};
// Creates another system the first time its hook runs, as a first use of an area inside a frame does.
struct FirstUser : engine::EngineSystem {
  void OnAnimate(float) override { engine::Engine::Current().GetOrAddSystem<LateSystem>(); }
};
}  // namespace

TEST(CallbackOrder, a_system_created_inside_a_frame_joins_the_frame_safely) {
  Harness harness;
  harness.engine().AddSystem<FirstUser>();
  harness.Step(3);
  ASSERT_NE(harness.engine().GetSystem<LateSystem>(), nullptr);
  EXPECT_EQ(harness.engine().GetSystem<LateSystem>()->frames, 3);
}

namespace {
// Switches its own object off again as soon as it is enabled, as a component that hides itself does.
struct HidesItself : engine::Component {
  void OnEnable() override { gameObject().SetActive(false); }
};
struct HidesParent : engine::Component {
  void OnEnable() override { transform().parent()->gameObject().SetActive(false); }
};
}  // namespace

TEST(CallbackOrder, an_object_that_switches_itself_off_while_being_switched_on_leaves_its_children_off) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& parent = harness.world().CreateObject("Panel");
  parent.SetActive(false);
  parent.AddComponent<HidesItself>();
  engine::GameObject& child = harness.world().CreateObject("Label", &parent.transform());
  child.AddComponent<Recorder>(journal, "child");

  parent.SetActive(true);
  EXPECT_FALSE(parent.activeInHierarchy());
  EXPECT_FALSE(child.activeInHierarchy());
  harness.Step();
  EXPECT_TRUE(journal.empty());

  // The same when a first child switches the parent off: its later siblings stay off.
  engine::GameObject& menu = harness.world().CreateObject("Menu");
  menu.SetActive(false);
  harness.world().CreateObject("Closer", &menu.transform()).AddComponent<HidesParent>();
  engine::GameObject& item = harness.world().CreateObject("Item", &menu.transform());
  item.AddComponent<Recorder>(journal, "item");
  menu.SetActive(true);
  EXPECT_FALSE(menu.activeInHierarchy());
  EXPECT_FALSE(item.activeInHierarchy());
  harness.Step();
  EXPECT_TRUE(journal.empty());
}

namespace {
// Builds a copy of another template in its awake, then finishes its own set-up.
struct SpawnsInAwake : engine::Component {
  Journal* journal = nullptr;
  engine::Prefab part;
  void Awake() override {
    journal->push_back("spawner.Awake begins");
    engine::Instantiate(part);
    journal->push_back("spawner.Awake ends");
  }
  void OnEnable() override { journal->push_back("spawner.OnEnable"); }
};
}  // namespace

TEST(CallbackOrder, a_copy_built_inside_awake_wakes_at_once_and_the_builder_is_enabled_after_its_awake) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  const engine::Prefab part{"Part",
                            [&journal](engine::GameObject& copy) { copy.AddComponent<Recorder>(journal, "part"); }};
  const engine::Prefab spawner{"Spawner", [&](engine::GameObject& copy) {
                                 auto& spawns = copy.AddComponent<SpawnsInAwake>();
                                 spawns.journal = &journal;
                                 spawns.part = part;
                               }};
  harness.world().Instantiate(spawner);
  EXPECT_EQ(journal,
            (Journal{"spawner.Awake begins", "part.Awake", "part.OnEnable", "spawner.Awake ends", "spawner.OnEnable"}));
}

TEST(CallbackOrder, a_component_of_a_woken_object_switched_off_and_on_inside_a_build_gets_disable_and_enable) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  auto& recorder = harness.world().CreateObject("Music").AddComponent<Recorder>(journal, "");
  harness.Step();
  journal.clear();

  const engine::Prefab silencer{"Silencer", [&](engine::GameObject&) { recorder.SetEnabled(false); }};
  const engine::Prefab waker{"Waker", [&](engine::GameObject&) { recorder.SetEnabled(true); }};
  harness.world().Instantiate(silencer);
  EXPECT_EQ(journal, (Journal{"OnDisable"}));
  harness.world().Instantiate(waker);
  EXPECT_EQ(journal, (Journal{"OnDisable", "OnEnable"}));
}

namespace {
// Moves itself out from under its parent when switched off, as a pooled effect going home does.
struct LeavesWhenSwitchedOff : engine::Component {
  void OnDisable() override { transform().SetParent(nullptr); }
};
}  // namespace

TEST(CallbackOrder, a_child_leaving_its_parent_while_switched_off_does_not_keep_its_next_sibling_on) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& zombie = harness.world().CreateObject("Zombie");
  engine::GameObject& effect = harness.world().CreateObject("Effect", &zombie.transform());
  effect.AddComponent<LeavesWhenSwitchedOff>();
  engine::GameObject& hands = harness.world().CreateObject("Hands", &zombie.transform());
  hands.AddComponent<Recorder>(journal, "hands");
  harness.Step();
  journal.clear();

  zombie.SetActive(false);
  EXPECT_EQ(effect.transform().parent(), nullptr);
  EXPECT_FALSE(hands.activeInHierarchy());
  harness.Step();
  EXPECT_EQ(journal, (Journal{"hands.OnDisable"}));

  // The same walk when the zombie is destroyed: the sibling is still switched off before it goes.
  zombie.SetActive(true);
  effect.transform().SetParent(&zombie.transform());
  effect.transform().SetSiblingIndex(0);
  harness.world().Destroy(zombie);
  journal.clear();
  harness.Step();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(Journal(journal.end() - 2, journal.end()), (Journal{"hands.OnDisable", "hands.OnDestroy"}));
}
