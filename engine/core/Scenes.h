#pragma once
// Scenes by name: content registers how to build each one; loading replaces every object that was not
// marked to survive scene loads. A load asked for during a frame happens at the end of that frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"

namespace engine {

class Component;
class World;

struct SceneDefinition {
  std::string name;
  // Work done before the scene can be shown, one step a frame during an asynchronous load
  // (meshes, sounds, navigation data). A plain load runs all of it at once.
  std::vector<std::function<void()>> preparation;
  // Creates the scene's objects; runs inside a build, so awake sees the finished scene.
  std::function<void(World&)> build;
};

// An asynchronous load: progress runs to 0.9 while the scene prepares; the scene replaces the old one
// once it is ready and activation is allowed, and progress then reads 1.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  size_t preparedSteps_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void Register(SceneDefinition scene);
  bool HasScene(std::string_view name) const;
  // The first registered scene is the one the game starts with.
  const std::string& firstSceneName() const;
  const std::string& activeSceneName() const { return activeScene_; }

  // Loads at the end of this frame. An unknown name logs an error and the current scene stays.
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  // Loads now (start-up, tests).
  bool LoadSceneImmediately(std::string_view name);

  // Called each time a scene has been built (its awake and enable have run, its start has not), with
  // its name. A listener may add or remove listeners, itself too. Removing an id twice is harmless.
  using LoadedListener = std::function<void(const std::string&)>;
  int AddSceneLoadedListener(LoadedListener listener);
  // The same for a component: it hears loads only while the rule lets it (enabled, on an active
  // object, not being destroyed), and its listener is dropped once it is destroyed.
  int AddSceneLoadedListener(Component& owner, LoadedListener listener);
  void RemoveSceneLoadedListener(int id);

  // Called each time a scene's content has been built, before any of its components wakes: the place
  // for overrides laid over the content, such as tuning files.
  using BuiltHook = std::function<void(const std::string& scene, World& world)>;
  void AddBuiltHook(BuiltHook hook) { builtHooks_.push_back(std::move(hook)); }

  // End of frame: advances asynchronous loads and carries out a pending load.
  void EndFrame();

 private:
  const SceneDefinition* FindScene(std::string_view name) const;
  void Activate(const SceneDefinition& scene);

  World& world_;
  std::vector<SceneDefinition> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<AsyncSceneLoad> asyncLoad_;
  struct Listener {
    int id;
    bool owned;
    Ref<Component> owner;
    LoadedListener call;
  };
  void TellListeners();

  std::vector<Listener> loadedListeners_;
  std::vector<BuiltHook> builtHooks_;
  int nextListenerId_ = 1;
};

// The current engine's scenes, for game code.
namespace Scenes {
bool LoadScene(std::string_view name);
std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
const std::string& activeSceneName();
// The scene-loaded event for a component, e.g. subscribed in OnEnable and removed in OnDisable (see
// SceneManager). Removing after the engine is gone does nothing.
int AddSceneLoadedListener(Component& owner, SceneManager::LoadedListener listener);
void RemoveSceneLoadedListener(int id);
}  // namespace Scenes

}  // namespace engine
