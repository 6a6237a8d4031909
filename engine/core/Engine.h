#pragma once
// One running game: the world of objects, time, the random generator, sequences, scenes, stored
// settings, the application and the platform systems, stepped one frame at a time.
//
// One engine is current at a time; game code reaches it through the facades (Time, Random, Settings,
// Scenes, Application) and through its objects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

struct EngineOptions {
  bool headless = true;
  // Where the stored settings live; empty keeps them in memory only.
  std::filesystem::path dataDirectory;
  uint32_t seed = 0;  // 0 draws a seed from the clock
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `unscaledDelta` real seconds (see docs/ARCHITECTURE.md for what runs when).
  void Frame(float unscaledDelta);
  // Clean shutdown: destroys the scene and saves the stored settings.
  void Shutdown();

  World& world() { return world_; }
  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  SequenceScheduler& sequences() { return sequences_; }
  SceneManager& scenes() { return scenes_; }
  SettingsStore& settings() { return *settings_; }
  ApplicationState& application() { return application_; }
  const EngineOptions& options() const { return options_; }
  uint32_t seed() const { return seed_; }

  template <class System, class... Args>
  System& AddSystem(Args&&... args) {
    auto system = std::make_unique<System>(std::forward<Args>(args)...);
    System& added = *system;
    systems_.push_back(std::move(system));
    knownSystems_.clear();  // a type asked for in vain may be this one
    return added;
  }
  // The system of that type, created with its defaults the first time it is asked for. The app adds
  // the systems whose backend it chooses (window, audio device, input) before anything asks.
  template <class System>
  System& GetOrAddSystem() {
    if (System* found = GetSystem<System>()) return *found;
    return AddSystem<System>();
  }
  template <class System>
  System* GetSystem() const {
    // Systems are only ever added, so an answer holds until the next AddSystem; game code asks for
    // its systems many times a frame, and a search by dynamic_cast each time costs.
    const void* type = &kSystemType<System>;
    for (const KnownSystem& known : knownSystems_) {
      if (known.type == type) return static_cast<System*>(known.system);
    }
    System* found = nullptr;
    for (const auto& system : systems_) {
      if ((found = dynamic_cast<System*>(system.get()))) break;
    }
    knownSystems_.push_back({type, found});
    return found;
  }

  // Tells every active component of a pause or focus change of the application.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);

 private:
  template <class Hook>
  void ForEachSystem(Hook hook);

  EngineOptions options_;
  uint32_t seed_;
  TimeState time_;
  RandomGenerator random_;
  SequenceScheduler sequences_;
  World world_;
  SceneManager scenes_;
  std::unique_ptr<SettingsStore> settings_;
  ApplicationState application_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // One address per system type, to tell the types apart without run-time type information.
  template <class System>
  static constexpr char kSystemType = 0;
  struct KnownSystem {
    const void* type;
    void* system;  // the System* found, or nullptr for none
  };
  mutable std::vector<KnownSystem> knownSystems_;
  bool shutDown_ = false;
};

// The current engine's world, for game code.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(GameObject& object, float delaySeconds);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);
GameObject* FindObject(std::string_view name);

}  // namespace engine
