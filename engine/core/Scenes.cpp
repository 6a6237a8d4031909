/*
 * Keeps the registered scenes and swaps the active one, either at once or at the end of a frame.
 * LoadScene and LoadSceneAsync only record a request; EndFrame carries it out, a plain load ahead
 * of an asynchronous one. Both ways end in Activate, which destroys the old objects, builds the
 * new ones and then tells the listeners. Scenes are found by name and are not removed once
 * registered, so a name checked at request time still resolves later.
 */
#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(SceneDefinition scene) {
  if (HasScene(scene.name)) {
    Log::Warning("Scene '{}' is registered twice; the first one stays", scene.name);
    return;
  }
  scenes_.push_back(std::move(scene));
}

bool SceneManager::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

const std::string& SceneManager::firstSceneName() const {
  // Gives the returned reference something lasting to point at when no scene is registered.
  static const std::string none;
  return scenes_.empty() ? none : scenes_.front().name;
}

// The pointer leads into scenes_, so it must not be kept across a Register, which may move the
// elements.
const SceneDefinition* SceneManager::FindScene(std::string_view name) const {
  for (const SceneDefinition& scene : scenes_) {
    if (scene.name == name) return &scene;
  }
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
    return false;
  }
  // A second request in the same frame overwrites the first, so the last one wins.
  pendingScene_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
    return nullptr;
  }
  // Replaces an asynchronous load still under way; the handle returned for that one stops
  // advancing.
  asyncLoad_ = std::make_shared<AsyncSceneLoad>();
  asyncLoad_->sceneName_ = std::string(name);
  return asyncLoad_;
}

bool SceneManager::LoadSceneImmediately(std::string_view name) {
  const SceneDefinition* scene = FindScene(name);
  if (!scene) {
    Log::Error("Scene '{}' cannot be loaded: no scene of that name is registered", name);
    return false;
  }
  for (const auto& step : scene->preparation) step();
  Activate(*scene);
  return true;
}

void SceneManager::Activate(const SceneDefinition& scene) {
  world_.DestroySceneObjects();
  // Set before the build, so build code and hooks that ask for the active scene get the new name.
  activeScene_ = scene.name;
  world_.BeginBuild();
  if (scene.build) scene.build(world_);
  // Hooks run after the content exists but before EndBuild, so their overrides are in place when
  // components wake.
  for (const BuiltHook& hook : builtHooks_) hook(scene.name, world_);
  world_.EndBuild();
  Log::Info("Scene '{}' loaded", scene.name);
  TellListeners();
}

void SceneManager::TellListeners() {
  // Listeners whose component is gone leave first.
  std::erase_if(loadedListeners_, [](const Listener& entry) { return entry.owned && !entry.owner; });
  // A listener may add or remove listeners (itself too), so walk a copy and skip those removed meanwhile.
  const std::vector<Listener> listeners = loadedListeners_;
  for (const Listener& listener : listeners) {
    const bool registered = std::any_of(loadedListeners_.begin(), loadedListeners_.end(),
                                        [&](const Listener& entry) { return entry.id == listener.id; });
    if (!registered) continue;
    // Checked again for each listener, because one called earlier in this walk may have destroyed
    // or disabled the owner.
    if (listener.owned && (!listener.owner || !listener.owner->isActiveAndEnabled())) continue;
    listener.call(activeScene_);
  }
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  // The false marks a listener without a component; its empty owner would otherwise read as a
  // destroyed one and get it dropped.
  loadedListeners_.push_back({nextListenerId_, false, {}, std::move(listener)});
  return nextListenerId_++;
}

int SceneManager::AddSceneLoadedListener(Component& owner, LoadedListener listener) {
  loadedListeners_.push_back({nextListenerId_, true, Ref<Component>(owner), std::move(listener)});
  return nextListenerId_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  // Ids count up and are not handed out again, so a stale id cannot remove someone else's
  // listener.
  std::erase_if(loadedListeners_, [id](const Listener& entry) { return entry.id == id; });
}

void SceneManager::EndFrame() {
  if (!pendingScene_.empty()) {
    // The request is taken out before loading, so a LoadScene called by the build or a listener
    // stays pending for the next EndFrame.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // A plain load cancels any asynchronous one, whose handle then never reads as done.
    asyncLoad_.reset();
    LoadSceneImmediately(name);
    return;
  }
  if (!asyncLoad_) return;
  const SceneDefinition* scene = FindScene(asyncLoad_->sceneName_);
  const size_t total = scene->preparation.size();
  if (asyncLoad_->preparedSteps_ < total) {
    // One step a frame: with three steps, progress reads 0.3, 0.6 and 0.9, and the scene activates
    // on the fourth EndFrame at the earliest.
    scene->preparation[asyncLoad_->preparedSteps_++]();
    asyncLoad_->progress_ = 0.9f * static_cast<float>(asyncLoad_->preparedSteps_) / static_cast<float>(total);
    return;
  }
  // Also covers a scene without preparation steps, which gets here with progress still at 0.
  asyncLoad_->progress_ = 0.9f;
  if (!asyncLoad_->allowSceneActivation) return;
  // Moved out first, so an asynchronous load requested during activation is kept, while this
  // handle lives on to be marked done.
  const std::shared_ptr<AsyncSceneLoad> load = std::move(asyncLoad_);
  Activate(*scene);
  load->progress_ = 1.0f;
  // Set after Activate returns, so scene-loaded listeners still see this load as not done.
  load->done_ = true;
}

namespace Scenes {
bool LoadScene(std::string_view name) { return Engine::Current().scenes().LoadScene(name); }
std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name) {
  return Engine::Current().scenes().LoadSceneAsync(name);
}
const std::string& activeSceneName() { return Engine::Current().scenes().activeSceneName(); }
int AddSceneLoadedListener(Component& owner, SceneManager::LoadedListener listener) {
  return Engine::Current().scenes().AddSceneLoadedListener(owner, std::move(listener));
}
void RemoveSceneLoadedListener(int id) {
  if (Engine::HasCurrent()) Engine::Current().scenes().RemoveSceneLoadedListener(id);
}
}  // namespace Scenes

}  // namespace engine
