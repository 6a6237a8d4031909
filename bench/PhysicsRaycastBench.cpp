// 64 ray casts a frame, the aim rays of scanners and bullets, against a checkpoint-sized scene of
// about 50 colliders: scenery boxes, survivors walking by game code, trigger volumes, falling cases.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kRaysPerFrame = 64;
constexpr int kNpcLayer = 8;

// Casts a fan of rays from the player's eye each frame, half against the survivors' layer.
struct RayFan : engine::Component {
  int hits = 0;
  void Update() override {
    const engine::Vector3 eye{0.0f, 1.6f, 0.0f};
    for (int i = 0; i < kRaysPerFrame; ++i) {
      const float yaw = (static_cast<float>(i) / kRaysPerFrame - 0.5f) * 2.0f;
      const engine::Vector3 direction{std::sin(yaw), -0.1f, -std::cos(yaw)};
      const engine::LayerMaskBits mask = i % 2 == 0 ? engine::Layers::MaskOf(kNpcLayer) : engine::kAllLayers;
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(eye, direction, hit, 40.0f, mask)) ++hits;
    }
  }
};

// Walks back and forth across the line of sight, as a survivor on its agent does.
struct Pacer : engine::Component {
  float phase = 0.0f;
  engine::Vector3 home{0.0f};
  void Start() override { home = transform().position(); }
  void Update() override {
    phase += engine::Time::deltaTime();
    transform().SetPosition(home + engine::Vector3{2.0f * std::sin(phase), 0.0f, 0.0f});
  }
};

void BuildCheckpoint(engine::World& world) {
  engine::GameObject& floor = world.CreateObject("Floor");
  floor.AddComponent<engine::BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  for (int i = 0; i < 24; ++i) {  // booth walls, crates, barriers
    engine::GameObject& prop = world.CreateObject("Prop_" + std::to_string(i));
    prop.AddComponent<engine::BoxCollider>().SetSize({1.0f + static_cast<float>(i % 3), 2.0f, 1.0f});
    prop.transform().SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f, 1.0f, -8.0f - 4.0f * (i / 8)});
  }
  for (int i = 0; i < 12; ++i) {  // survivors in line and walking by
    engine::GameObject& survivor = world.CreateObject("Survivor_" + std::to_string(i));
    survivor.SetLayer(kNpcLayer);
    survivor.AddComponent<engine::CapsuleCollider>().SetCenter({0.0f, 1.0f, 0.0f});
    survivor.transform().SetPosition({static_cast<float>(i) * 1.5f - 8.0f, 0.0f, -5.0f - static_cast<float>(i % 3)});
    if (i % 2 == 0) survivor.AddComponent<Pacer>();
  }
  for (int i = 0; i < 6; ++i) {  // doors, gate, escort volumes
    engine::GameObject& volume = world.CreateObject("Trigger_" + std::to_string(i));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 2.5f, 1.0f});
    box.SetIsTrigger(true);
    volume.transform().SetPosition({static_cast<float>(i) * 3.0f - 8.0f, 1.25f, -6.0f});
  }
  for (int i = 0; i < 8; ++i) {  // spent cases lying on the floor
    engine::GameObject& spent = world.CreateObject("Case_" + std::to_string(i));
    spent.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    spent.AddComponent<engine::Rigidbody>().SetMass(0.02f);
    spent.transform().SetPosition({static_cast<float>(i) - 4.0f, 0.5f, -3.0f});
  }
  world.CreateObject("Player").AddComponent<RayFan>();
}

void PhysicsRaycastsInAFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  BuildCheckpoint(engine.world());
  for (int i = 0; i < 240; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: cases settle, pair caches fill

  const uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
  state.counters["rays_per_frame"] = kRaysPerFrame;
  state.counters["colliders"] = static_cast<double>(engine.GetOrAddSystem<engine::PhysicsSystem>().colliderCount());
  state.counters["hit_ratio"] = static_cast<double>(engine.world().FindObjectOfType<RayFan>()->hits) /
                                (iterations * kRaysPerFrame + 240.0 * kRaysPerFrame);
}
BENCHMARK(PhysicsRaycastsInAFrame)->Unit(benchmark::kNanosecond);

}  // namespace
