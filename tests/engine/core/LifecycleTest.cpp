/*
 * Checks which callbacks, sequences and clicks a component still gets when it is destroyed,
 * switched off or toggled at awkward moments, often from inside its own callback. Small components
 * act in their awake or pointer-up and write to a journal, whose exact contents show both what ran
 * and what did not. The tests then step the harness, since starts, updates and the removal of
 * destroyed objects happen within a frame. One further test checks that lookups and updates keep
 * creation order after removals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/Recorder.h"

using engine::Lifecycle;
using engine::LogLevel;
using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// A process-wide player that survives scene loads and destroys any later copy of itself in its awake.
struct MusicPlayer : Recorder {
  // Shared by the whole process, so it outlives a harness and has to be empty before the next case
  // begins.
  inline static MusicPlayer* instance = nullptr;
  engine::SequenceHandle startedBeforeLeaving;
  engine::SequenceHandle startedAfterLeaving;

  using Recorder::Recorder;
  // A later copy starts one sequence before its destroy and one after it. The first has to be
  // dropped with the object, the second refused with a warning.
  void Awake() override {
    Recorder::Awake();
    if (instance != nullptr && instance != this) {
      startedBeforeLeaving = StartSequence(Tick("before"));
      engine::Destroy(gameObject());
      startedAfterLeaving = StartSequence(Tick("after"));
      // Leaving here keeps the copy from taking over the instance or being kept across scene
      // loads.
      return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    // The copy's destroy comes here too and must not clear the pointer to the surviving player.
    if (instance == this) instance = nullptr;
  }
  // The name is taken by value so that it lives in the coroutine; a reference would dangle once
  // the temporary string of the StartSequence call is gone. The loop has no end of its own, so the
  // engine has to stop it.
  engine::Sequence Tick(std::string name) {
    for (;;) {
      co_await engine::NextFrame();
      Write(name);
    }
  }
};

// Both players get the same object name, so a lookup by name could find either; the label tells
// their journal lines apart.
void BuildMusic(engine::World& world, Journal& journal, const std::string& label) {
  world.CreateObject("Music").AddComponent<MusicPlayer>(journal, label);
}

}  // namespace

TEST(Lifecycle, a_duplicate_destroyed_in_its_own_awake_gets_no_enable_start_update_or_sequence) {
  struct Case {
    const char* how;
    bool throughSceneLoad;
  };
  for (const Case& c : {Case{"added to a running scene", false}, Case{"built by the next scene", true}}) {
    SCOPED_TRACE(c.how);
    Journal journal;  // outlives the harness, whose teardown still writes to it
    {
      // This scope ends the harness before the journal and before the instance is reset for the
      // next case.
      Harness harness;
      engine::SceneManager& scenes = harness.engine().scenes();
      scenes.Register({"Menu", {}, [&](engine::World& world) { BuildMusic(world, journal, "first"); }});
      scenes.Register({"NewGameplay", {}, [&](engine::World& world) { BuildMusic(world, journal, "copy"); }});
      scenes.LoadSceneImmediately("Menu");
      MusicPlayer* first = MusicPlayer::instance;
      harness.Step();

      if (c.throughSceneLoad) {
        // The first player lives through this load because its awake called DontDestroyOnLoad.
        scenes.LoadSceneImmediately("NewGameplay");
      } else {
        BuildMusic(harness.world(), journal, "copy");
      }
      harness.Step(3);
      EXPECT_EQ(MusicPlayer::instance, first);
      EXPECT_EQ(harness.world().Find("Music"), &first->gameObject());
      EXPECT_EQ(harness.world().objectCount(), 1u);
      EXPECT_TRUE(harness.Logged(LogLevel::Warning, "A sequence cannot start on 'Music': it is being destroyed"));
      // Zero also covers the sequence started before the destroy, which was accepted at first.
      EXPECT_EQ(harness.engine().sequences().runningCount(), 0u);

      Journal copy;
      for (const std::string& line : journal) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind("copy.", 0) == 0) copy.push_back(line);
      }
      // No OnDisable is expected, because the copy was never enabled.
      EXPECT_EQ(copy, (Journal{"copy.Awake", "copy.OnDestroy"}));
    }
    MusicPlayer::instance = nullptr;
  }
}

namespace {
struct Radio : engine::Component {
  // Set ahead of the first co_await, so even a single resume of the body would show.
  bool bodyRan = false;
  engine::Sequence Play() {
    bodyRan = true;
    co_await engine::NextFrame();
  }
};
}  // namespace

TEST(Lifecycle, a_sequence_started_on_a_switched_off_object_warns_with_its_name_and_runs_nothing) {
  for (const bool parentOff : {false, true}) {
    SCOPED_TRACE(parentOff ? "its parent is off" : "it is off itself");
    Harness harness;
    engine::GameObject& booth = harness.world().CreateObject("Booth");
    engine::GameObject& radio = harness.world().CreateObject("Radio", &booth.transform());
    Radio& component = radio.AddComponent<Radio>();
    (parentOff ? booth : radio).SetActive(false);

    // Play() is called before StartSequence can refuse, so the flag stays false only because
    // creating the coroutine does not run its body.
    const engine::SequenceHandle handle = component.StartSequence(component.Play());
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(component.bodyRan);
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "A sequence cannot start on 'Radio': the object is switched off"));
    EXPECT_EQ(harness.engine().sequences().runningCount(), 0u);
  }
}

// Walks one component through its states. The enabled flag and the object's activity change
// separately, and both must be on before the component counts as enabled.
TEST(Lifecycle, each_state_follows_from_the_flag_the_activity_and_the_destroy) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  engine::GameObject& lamp = harness.world().CreateObject("Lamp");
  lamp.SetActive(false);
  Recorder& recorder = lamp.AddComponent<Recorder>(journal, "");
  recorder.SetEnabled(false);
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Created);

  lamp.SetActive(true);  // awake runs for a component switched off too
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Awake);
  recorder.SetEnabled(true);
  // Start is still owed here; it runs in the next step, before the first update.
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Enabled);
  harness.Step();
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Started);

  recorder.SetEnabled(false);
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Disabled);
  lamp.SetActive(false);
  recorder.SetEnabled(true);  // its object is still off
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Disabled);
  lamp.SetActive(true);  // back on, and not started again
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::Started);

  // The state changes at once, but the component stays readable until the step below removes it,
  // so these checks have to come first.
  harness.world().Destroy(lamp);
  EXPECT_EQ(recorder.lifecycle(), Lifecycle::BeingDestroyed);
  EXPECT_FALSE(recorder.isActiveAndEnabled());
  harness.Step();
  // Start appears once although the component was enabled twice. The second step adds no update,
  // because the object was already being destroyed.
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable",
                              "OnDisable", "OnDestroy"}));
}

namespace {
// Switches itself off and on again in its awake, as a component resetting its own state might.
struct TogglesInAwake : Recorder {
  using Recorder::Recorder;
  // Leaves out the base awake, so the journal holds just these two lines. The flag ends up on, so
  // one OnEnable is due after the awake returns, and no OnDisable.
  void Awake() override {
    Write("Awake begins");
    SetEnabled(false);
    SetEnabled(true);
    Write("Awake ends");
  }
};
}  // namespace

TEST(Lifecycle, enable_waits_for_the_awake_that_switches_its_own_component_off_and_on) {
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness harness;
  harness.world().CreateObject("Panel").AddComponent<TogglesInAwake>(journal, "");
  EXPECT_EQ(journal, (Journal{"Awake begins", "Awake ends", "OnEnable"}));
}

namespace {
// Writes its label on every update, so a frame shows the order of the update list.
struct Ticker : engine::Component {
  Journal* journal = nullptr;
  int value = 0;
  void Update() override { journal->push_back(gameObject().name() + std::to_string(value)); }
};
}  // namespace

TEST(Lifecycle, finding_and_updating_keep_creation_order_whatever_was_destroyed_before) {
  Journal journal;
  Harness harness;
  engine::World& world = harness.world();
  // The return type is spelled out because a lambda would otherwise deduce a value and try to copy
  // the object.
  auto add = [&](const std::string& name, int value) -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject(name);
    Ticker& ticker = object.AddComponent<Ticker>();
    ticker.journal = &journal;
    ticker.value = value;
    return object;
  };
  std::vector<engine::GameObject*> fillers;
  // The fillers come first so that their removal opens gaps ahead of the crates. If a list filled
  // a gap with its last entry, removing the first filler would put Crate2 before Crate1.
  for (int i = 0; i < 8; ++i) fillers.push_back(&add("Filler", i));
  add("Crate", 1);
  add("Crate", 2);
  harness.Step();
  for (engine::GameObject* filler : fillers) world.Destroy(*filler);
  harness.Step();  // the fillers leave, and the lists close their gaps
  // Added after the gaps have closed, to show that a newcomer goes last and does not take a freed
  // place.
  add("Crate", 3);
  journal.clear();
  harness.Step();

  EXPECT_EQ(journal, (Journal{"Crate1", "Crate2", "Crate3"}));
  ASSERT_NE(world.Find("Crate"), nullptr);
  EXPECT_EQ(world.Find("Crate")->GetComponent<Ticker>()->value, 1);
  ASSERT_NE(world.FindObjectOfType<Ticker>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Ticker>()->value, 1);
  std::vector<Ticker*> all;
  world.FindObjectsOfType(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(std::vector<int>({all[0]->value, all[1]->value, all[2]->value}), std::vector<int>({1, 2, 3}));
}

namespace {
// A button that acts in its own pointer-up, as a close control or a one-shot control does.
struct ActingButton : engine::ui::Button {
  std::function<void(ActingButton&)> onUp;
  // The base handles the release first, while the button is still intact. The click comes after
  // this method returns, so what onUp does can still prevent it.
  void OnPointerUp(const engine::ui::PointerEvent& event) override {
    Button::OnPointerUp(event);
    if (onUp) onUp(*this);
  }
};
}  // namespace

TEST(Lifecycle, a_control_destroyed_or_switched_off_in_its_pointer_up_gets_no_click) {
  struct Case {
    const char* what;
    std::function<void(ActingButton&)> inPointerUp;
    int clicks;
  };
  // The first case is the control: its one click proves that the tap reaches the button, so a zero
  // in the others comes from their action.
  const std::vector<Case> cases = {
      {"nothing", nullptr, 1},
      {"destroys its object", [](ActingButton& b) { engine::Destroy(b.gameObject()); }, 0},
      {"destroys itself", [](ActingButton& b) { engine::Destroy(b); }, 0},
      {"switches its object off", [](ActingButton& b) { b.gameObject().SetActive(false); }, 0},
      {"switches itself off", [](ActingButton& b) { b.SetEnabled(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_testing::UiFixture scene;
    engine::GameObject& object = scene.Panel("Close", ui_testing::At({100, 100}, {100, 100}));
    ActingButton& button = object.AddComponent<ActingButton>();
    button.onUp = c.inPointerUp;
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, c.clicks);
  }
}
