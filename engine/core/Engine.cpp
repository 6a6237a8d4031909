/*
 * Owns the parts of a running game and steps them in a fixed order each frame. Frame runs fixed
 * steps, starts, updates, sequences, late updates and drawing, then carries out destroys and ends
 * the scene frame, with the systems' hooks called between these stages. A single process-wide
 * pointer names the current engine, and the free functions at the end reach its world through it.
 * Shutdown is the path that saves settings.
 */
#include "engine/core/Engine.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

uint32_t ChooseSeed(uint32_t requested) {
  if (requested != 0) return requested;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // Folds the high half of the clock into the low 32 bits. A result of 0 becomes 1, because 0 is
  // the request for a drawn seed.
  const auto seed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
  return seed == 0 ? 1 : seed;
}

std::filesystem::path SettingsFile(const EngineOptions& options) {
  if (options.dataDirectory.empty()) return {};
  return options.dataDirectory / "settings.db";
}

}  // namespace

// Members are built in the order the class declares them: seed_ must precede random_, and time_,
// sequences_ and world_ must precede the members that take them.
Engine::Engine(const EngineOptions& options)
    : options_(options),
      seed_(ChooseSeed(options.seed)),
      random_(seed_),
      sequences_(time_),
      world_(sequences_, time_),
      scenes_(world_) {
  if (CurrentEngine() != nullptr) {
    Log::Error("A second engine was created while one is running; the newer one becomes current");
  }
  CurrentEngine() = this;
  settings_ = std::make_unique<SettingsStore>(SettingsFile(options_));
}

Engine::~Engine() {
  // Objects go first: their OnDestroy may still use the engine. Stored settings are not saved here;
  // an engine torn down without Shutdown behaves as a crash would.
  world_.DestroyAll();
  // The cache holds raw pointers into systems_, so it is emptied before they die, and again in
  // case a system's destructor looked one up.
  knownSystems_.clear();
  systems_.clear();
  knownSystems_.clear();
  // A newer engine may have taken over the pointer; it then stays current.
  if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine& Engine::Current() {
  if (CurrentEngine() == nullptr) {
    Log::Error("Game code asked for the engine before one was created");
    std::abort();
  }
  return *CurrentEngine();
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

// The size is read again on each pass, so a system added by a hook still gets that hook in the
// same round.
template <class Hook>
void Engine::ForEachSystem(Hook hook) {
  // By index: a hook may create a system (first use of an area), which grows the list.
  for (size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
}

void Engine::Frame(float unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  ForEachSystem([](EngineSystem& system) { system.OnFrameBegin(); });

  while (time_.TakeFixedStep()) {
    world_.RunFixedUpdate();
    ForEachSystem([](EngineSystem& system) { system.OnFixedStep(TimeState::kFixedDeltaTime); });
  }
  time_.EndFixedSteps();

  world_.RunStarts();
  world_.RunUpdate();
  const float deltaTime = time_.deltaTime();
  ForEachSystem([deltaTime](EngineSystem& system) { system.OnAfterUpdate(deltaTime); });
  sequences_.ResumeDue();
  world_.RunLateUpdate();
  ForEachSystem([deltaTime](EngineSystem& system) { system.OnAnimate(deltaTime); });
  ForEachSystem([](EngineSystem& system) { system.OnDraw(); });

  // Destroys wait until drawing is done, and the scene manager ends its frame after them.
  world_.FlushDestroys();
  scenes_.EndFrame();
  ForEachSystem([](EngineSystem& system) { system.OnFrameEnd(); });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before DestroyAll, so a nested call returns at once. Saving comes last to include settings
  // changed while objects are destroyed.
  shutDown_ = true;
  world_.DestroyAll();
  settings_->Save();
}

// Repeating the present state sends nothing. The new state is stored first, so callbacks already
// read it.
void Engine::SetApplicationPaused(bool paused) {
  if (application_.paused() == paused) return;
  application_.SetPaused(paused);
  world_.SendApplicationPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
  if (application_.focused() == focused) return;
  application_.SetFocused(focused);
  world_.SendApplicationFocus(focused);
}

GameObject& CreateObject(std::string name, Transform* parent) {
  return Engine::Current().world().CreateObject(std::move(name), parent);
}
GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
  return Engine::Current().world().Instantiate(prefab, parent);
}
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Engine::Current().world().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject& object) { Engine::Current().world().Destroy(object); }
void Destroy(GameObject& object, float delaySeconds) { Engine::Current().world().Destroy(object, delaySeconds); }
void Destroy(Component& component) { Engine::Current().world().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { Engine::Current().world().DontDestroyOnLoad(object); }
GameObject* FindObject(std::string_view name) { return Engine::Current().world().Find(name); }

}  // namespace engine
