// Frames of 30 crowd agents on a 40 by 40 metre yard with walls, each walking to a random point and
// picking the next on arrival: path planning, avoidance and the transform updates of the navigation step.
//
// The yard, the agents' slots and the Detour objects are reachable through NavigationSystem (navMesh,
// navMeshQuery, crowd, queryFilter and NavMeshAgent::crowdSlot) for a run of the same work by hand.

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>

#include <atomic>
#include <cstdlib>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

constexpr int kAgents = 30;
constexpr float kYardHalfSize = 20.0f;

// Detour allocates through its own hook, not operator new; count those too.
std::atomic<uint64_t> gDetourAllocations{0};
void* CountedDetourAllocate(size_t size, dtAllocHint) {
  gDetourAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

engine::Vector3 RandomYardPoint() {
  const float reach = kYardHalfSize - 1.0f;
  return {engine::Random::Range(-reach, reach), 0.0f, engine::Random::Range(-reach, reach)};
}

// Sends its agent to a new random point whenever it has arrived.
struct Wanderer : engine::Component {
  engine::NavMeshAgent* agent = nullptr;
  int arrivals = 0;
  void Update() override {
    if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) return;
    ++arrivals;
    agent->SetDestination(RandomYardPoint());
  }
};

void BuildYard(engine::Engine& engine) {
  engine::GameObject& floor = engine.world().CreateObject("Yard");
  floor.transform().SetPosition({0.0f, -0.1f, 0.0f});
  floor.AddComponent<engine::NavMeshSurface>().size = {2.0f * kYardHalfSize, 0.2f, 2.0f * kYardHalfSize};
  const engine::Vector3 walls[][2] = {{{-8, 1, -8}, {10, 2, 1}},
                                      {{8, 1, 8}, {10, 2, 1}},
                                      {{8, 1, -6}, {1, 2, 12}},
                                      {{-8, 1, 6}, {1, 2, 12}},
                                      {{0, 1, 0}, {3, 2, 3}}};
  for (const auto& wall : walls) {
    engine::GameObject& object = engine.world().CreateObject("Wall");
    object.transform().SetPosition(wall[0]);
    object.AddComponent<engine::NavMeshObstacle>().size = wall[1];
  }
}

void NavigationCrowdOfThirty(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  dtAllocSetCustom(CountedDetourAllocate, std::free);
  engine::EngineOptions options;
  options.seed = 7;
  engine::Engine engine(options);
  BuildYard(engine);
  engine::NavigationSystem& navigation = engine.GetOrAddSystem<engine::NavigationSystem>();
  if (!navigation.Build()) {
    state.SkipWithError("the yard gave no navigation mesh");
    return;
  }
  std::vector<Wanderer*> wanderers;
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject& object = engine.world().CreateObject("Agent");
    object.transform().SetPosition(RandomYardPoint());
    auto& wanderer = object.AddComponent<Wanderer>();
    wanderer.agent = &object.AddComponent<engine::NavMeshAgent>();
    wanderers.push_back(&wanderer);
  }
  for (int i = 0; i < 300; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: first paths, first arrivals

  int arrivalsBefore = 0;
  for (const Wanderer* wanderer : wanderers) arrivalsBefore += wanderer->arrivals;
  const uint64_t allocationsBefore = bench::AllocationCount() + gDetourAllocations.load();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const uint64_t allocations = bench::AllocationCount() + gDetourAllocations.load() - allocationsBefore;
  int arrivals = -arrivalsBefore;
  for (const Wanderer* wanderer : wanderers) arrivals += wanderer->arrivals;

  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["arrivals_per_frame"] = benchmark::Counter(static_cast<double>(arrivals) / frames);
  dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(NavigationCrowdOfThirty)->Unit(benchmark::kNanosecond);

}  // namespace
