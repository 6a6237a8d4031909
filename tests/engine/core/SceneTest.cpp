#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using testing_support::Harness;

namespace {

void RegisterTwoScenes(engine::SceneManager& scenes, int& preparedSteps) {
  scenes.Register({"Menu", {}, [](engine::World& world) { world.CreateObject("MenuRoot"); }});
  scenes.Register({"NewGameplay",
                   {[&preparedSteps] { ++preparedSteps; }, [&preparedSteps] { ++preparedSteps; }},
                   [](engine::World& world) { world.CreateObject("GameplayRoot"); }});
}

}  // namespace

TEST(Scenes, a_load_replaces_the_scene_at_the_end_of_the_frame_and_keeps_survivors) {
  Harness harness;
  int preparedSteps = 0;
  RegisterTwoScenes(harness.engine().scenes(), preparedSteps);
  ASSERT_TRUE(harness.engine().scenes().LoadSceneImmediately("Menu"));
  engine::GameObject& music = harness.world().CreateObject("Music");
  harness.world().DontDestroyOnLoad(music);
  std::vector<std::string> loaded;
  harness.engine().scenes().AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });

  EXPECT_TRUE(engine::Scenes::LoadScene("NewGameplay"));
  EXPECT_NE(harness.world().Find("MenuRoot"), nullptr);  // still there until the frame ends
  harness.Step();
  EXPECT_EQ(harness.world().Find("MenuRoot"), nullptr);
  EXPECT_NE(harness.world().Find("GameplayRoot"), nullptr);
  EXPECT_EQ(harness.world().Find("Music"), &music);
  EXPECT_EQ(loaded, (std::vector<std::string>{"NewGameplay"}));
  EXPECT_EQ(preparedSteps, 2);
  EXPECT_EQ(engine::Scenes::activeSceneName(), "NewGameplay");
}

TEST(Scenes, an_unknown_scene_logs_an_error_and_the_current_scene_stays) {
  Harness harness;
  int preparedSteps = 0;
  RegisterTwoScenes(harness.engine().scenes(), preparedSteps);
  harness.engine().scenes().LoadSceneImmediately("Menu");
  EXPECT_FALSE(engine::Scenes::LoadScene("Nowhere"));
  harness.Step();
  EXPECT_TRUE(harness.Logged(LogLevel::Error, "Scene 'Nowhere' cannot be loaded: no scene of that name is registered"));
  EXPECT_NE(harness.world().Find("MenuRoot"), nullptr);
  EXPECT_EQ(engine::Scenes::LoadSceneAsync("Nowhere"), nullptr);
}

TEST(Scenes, an_asynchronous_load_reports_progress_and_waits_for_activation) {
  Harness harness;
  int preparedSteps = 0;
  RegisterTwoScenes(harness.engine().scenes(), preparedSteps);
  harness.engine().scenes().LoadSceneImmediately("Menu");
  auto load = engine::Scenes::LoadSceneAsync("NewGameplay");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  harness.Step();
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  harness.Step(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(harness.world().Find("MenuRoot"), nullptr);

  load->allowSceneActivation = true;
  harness.Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(harness.world().Find("GameplayRoot"), nullptr);
  EXPECT_EQ(harness.world().Find("MenuRoot"), nullptr);
}

TEST(Scenes, a_listener_that_removes_itself_does_not_cost_the_next_one_its_call) {
  Harness harness;
  int preparedSteps = 0;
  RegisterTwoScenes(harness.engine().scenes(), preparedSteps);
  engine::SceneManager& scenes = harness.engine().scenes();
  std::vector<std::string> heard;
  int onceId = 0;
  onceId = scenes.AddSceneLoadedListener([&](const std::string& name) {
    scenes.RemoveSceneLoadedListener(onceId);
    heard.push_back("once:" + name);
  });
  scenes.AddSceneLoadedListener([&](const std::string& name) { heard.push_back("always:" + name); });

  scenes.LoadSceneImmediately("Menu");
  scenes.LoadSceneImmediately("NewGameplay");
  EXPECT_EQ(heard, (std::vector<std::string>{"once:Menu", "always:Menu", "always:NewGameplay"}));
}

namespace {
// Hears scene loads while it is switched on, as the music player does.
struct SceneListener : engine::Component {
  std::vector<std::string>* heard = nullptr;
  int subscription = 0;
  void OnEnable() override {
    subscription = engine::Scenes::AddSceneLoadedListener(
        *this, [this](const std::string& name) { heard->push_back(gameObject().name() + ":" + name); });
  }
  void OnDisable() override { engine::Scenes::RemoveSceneLoadedListener(subscription); }
};
// Subscribes and never unsubscribes.
struct ForgetfulListener : engine::Component {
  std::vector<std::string>* heard = nullptr;
  void Awake() override {
    engine::Scenes::AddSceneLoadedListener(
        *this, [this](const std::string& name) { heard->push_back(gameObject().name() + ":" + name); });
  }
};
}  // namespace

TEST(Scenes, a_component_hears_scene_loads_through_the_facade_only_while_it_is_switched_on_and_alive) {
  Harness harness;
  std::vector<std::string> heard;
  engine::SceneManager& scenes = harness.engine().scenes();
  scenes.Register({"Menu", {}, [&heard](engine::World& world) {
                     world.CreateObject("Poster").AddComponent<ForgetfulListener>().heard = &heard;
                   }});
  scenes.Register({"NewGameplay", {}, {}});
  engine::GameObject& music = harness.world().CreateObject("Music");
  harness.world().DontDestroyOnLoad(music);
  SceneListener& listener = music.AddComponent<SceneListener>();
  listener.heard = &heard;

  scenes.LoadSceneImmediately("Menu");
  EXPECT_EQ(heard, (std::vector<std::string>{"Music:Menu", "Poster:Menu"}));
  heard.clear();
  scenes.LoadSceneImmediately("NewGameplay");  // the poster went with the menu, still subscribed
  EXPECT_EQ(heard, (std::vector<std::string>{"Music:NewGameplay"}));

  heard.clear();
  listener.SetEnabled(false);
  scenes.LoadSceneImmediately("Menu");
  scenes.LoadSceneImmediately("NewGameplay");
  EXPECT_EQ(heard, (std::vector<std::string>{"Poster:Menu"}));
  heard.clear();
  listener.SetEnabled(true);
  scenes.LoadSceneImmediately("NewGameplay");
  EXPECT_EQ(heard, (std::vector<std::string>{"Music:NewGameplay"}));
}
