// A gameplay-like frame: 30 crowd agents wandering a walled yard and 64 ray casts against ~50
// colliders, through the engine; then the same work done by hand with Detour and Bullet in the same run.
// `overhead_ratio` is our frame time over the hand-written one.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <recastnavigation/DetourCommon.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr int kAgents = 30;
constexpr int kRays = 64;
// The prop layer is also used as a bit position: its mask is 1 << 9 = 512.
constexpr int kPropLayer = 9;
constexpr float kYard = 19.0f;  // agents wander within ±kYard metres
constexpr float kFrameTime = 1.0f / 60.0f;

// Both runs draw their destinations from the same kind of stream, so they plan comparable paths.
struct PointStream {
  uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, so the stream never overflows and repeats exactly for
    // the same seed.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits become a fraction from 0 up to but not including 1, then a coordinate from
    // -19 to 19. An upper part of 12582912 gives 0.75, then 0.5, then 9.5 m.
    return (static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f) * kYard;
  }
  // Braces evaluate left to right, so x is always drawn before z.
  engine::Vector3 Point() { return {Next(), 0.0f, Next()}; }
};

// Fans the rays around -z: i = 0 gives a yaw of -1 radian, i = 32 gives 0 and i = 63 about 0.97.
// The slight downward tilt makes the vector a little longer than one, so code that needs a unit
// direction has to normalise it.
engine::Vector3 RayDirection(int i) {
  const float yaw = (static_cast<float>(i) / kRays - 0.5f) * 2.0f;
  return {std::sin(yaw), -0.05f, -std::cos(yaw)};
}
const engine::Vector3 kEye{0.0f, 1.6f, 10.0f};

struct Wanderer : engine::Component {
  engine::NavMeshAgent* agent = nullptr;
  PointStream* points = nullptr;
  void Update() override {
    // The pending check comes first because a remaining distance means little until the path is
    // there. An agent still on its way keeps its destination.
    if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance) return;
    agent->SetDestination(points->Point());
  }
};

struct RayFan : engine::Component {
  int hits = 0;
  void Update() override {
    for (int i = 0; i < kRays; ++i) {
      // Even rays see only the prop layer, odd rays see every layer. HandWrittenFrame::Frame
      // repeats this split, and the two must change together for the comparison to hold.
      const engine::LayerMaskBits mask = i % 2 == 0 ? engine::Layers::MaskOf(kPropLayer) : engine::kAllLayers;
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(kEye, RayDirection(i), hit, 40.0f, mask)) ++hits;
    }
  }
};

// Has to run before the navigation mesh is built, since it creates the surface and the obstacles.
// The wanderers keep a pointer to points, so the stream must outlive the frames they update in.
void BuildYard(engine::World& world, PointStream& points) {
  engine::GameObject& floor = world.CreateObject("Yard");
  floor.transform().SetPosition({0.0f, -0.1f, 0.0f});
  // The floor is 2 * 19 + 2 = 40 m wide, one metre more on each side than the wander range. At 0.2
  // m thick and centred at -0.1, its top lies at y = 0, the height of the drawn points.
  floor.AddComponent<engine::NavMeshSurface>().size = {2.0f * kYard + 2.0f, 0.2f, 2.0f * kYard + 2.0f};
  floor.AddComponent<engine::BoxCollider>().SetSize({2.0f * kYard + 2.0f, 0.2f, 2.0f * kYard + 2.0f});
  for (int i = 0; i < 48; ++i) {  // walls and crates: obstacles for the agents, targets for the rays
    engine::GameObject& prop = world.CreateObject("Prop_" + std::to_string(i));
    const engine::Vector3 size{1.0f + static_cast<float>(i % 3), 2.0f, 1.0f};
    // Eight columns 4.5 m apart and six rows 6 m apart: prop 47 is column 7, row 5, at x = 15.5
    // and z = 15. At most 3 m wide, the props leave gaps between columns.
    prop.transform().SetPosition(
        {static_cast<float>(i % 8) * 4.5f - 16.0f, 1.0f, static_cast<float>(i / 8) * 6.0f - 15.0f});
    prop.SetLayer(i % 2 == 0 ? kPropLayer : 0);
    prop.AddComponent<engine::NavMeshObstacle>().size = size;
    prop.AddComponent<engine::BoxCollider>().SetSize(size);
  }
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject& object = world.CreateObject("Agent_" + std::to_string(i));
    object.transform().SetPosition(points.Point());
    auto& wanderer = object.AddComponent<Wanderer>();
    wanderer.agent = &object.AddComponent<engine::NavMeshAgent>();
    wanderer.points = &points;
  }
  world.CreateObject("Eye").AddComponent<RayFan>();
}

// The same work by hand: a crowd of its own on the engine's mesh, and rays straight into Bullet.
class HandWrittenFrame {
 public:
  // Borrows the engine's mesh, query, filter and Bullet world, which must outlive this object.
  // Only colliders already in the Bullet world get their layer copied, so the scene has to be
  // complete before construction.
  HandWrittenFrame(engine::NavigationSystem& navigation, engine::PhysicsSystem& physics,
                   const dtCrowdAgentParams& params)
      : query_(*navigation.navMeshQuery()), filter_(*navigation.queryFilter()), world_(physics.bulletWorld()) {
    crowd_ = dtAllocCrowd();
    crowd_->init(kAgents, params.radius, navigation.navMesh());
    // Layers and trigger flags copied into Bullet's own per-object fields, as a game without our layer would.
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      const auto* collider = static_cast<const engine::Collider*>(objects[i]->getUserPointer());
      objects[i]->setUserIndex(collider ? collider->gameObject().layer() : 0);
    }
    // Start positions come from a stream of their own, so placing the agents uses up none of the
    // destinations in points_.
    PointStream start{99};
    for (int i = 0; i < kAgents; ++i) {
      float position[3];
      const engine::Vector3 p = start.Point();
      Nearest(p, position, nullptr);
      crowd_->addAgent(position, &params);
    }
  }
  ~HandWrittenFrame() { dtFreeCrowd(crowd_); }

  void Frame() {
    for (int i = 0; i < kAgents; ++i) {
      const dtCrowdAgent* agent = crowd_->getAgent(i);
      // An agent has arrived when it has no target, or when its last known corner is the end of
      // the path and lies within 0.1 m, height ignored. The ncorners test guards the index: with 3
      // corners the last one's coordinates start at element 6.
      const bool arrived = agent->targetState == DT_CROWDAGENT_TARGET_NONE ||
                           (agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->ncorners > 0 &&
                            (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) &&
                            dtVdist2D(agent->npos, &agent->cornerVerts[(agent->ncorners - 1) * 3]) <= 0.1f);
      if (!arrived) continue;
      float target[3];
      dtPolyRef polygon = 0;
      // When no polygon is near the point, the agent keeps its state and still counts as arrived,
      // so the next frame tries another point.
      if (Nearest(points_.Point(), target, &polygon)) crowd_->requestMoveTarget(i, polygon, target);
    }
    crowd_->update(kFrameTime, nullptr);
    for (int i = 0; i < kAgents; ++i) positions_[i] = crowd_->getAgent(i)->npos[0];
    for (int i = 0; i < kRays; ++i) {
      // Bullet takes two end points instead of a direction and a length, so the direction is
      // normalised to make the ray exactly 40 m long, the reach RayFan uses.
      const engine::Vector3 to = kEye + glm::normalize(RayDirection(i)) * 40.0f;
      MaskedRay ray(btVector3(kEye.x, kEye.y, kEye.z), btVector3(to.x, to.y, to.z),
                    i % 2 == 0 ? 1u << kPropLayer : ~0u);
      world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
      hits_ += ray.hasHit() ? 1 : 0;
    }
  }

 private:
  struct MaskedRay : btCollisionWorld::ClosestRayResultCallback {
    MaskedRay(const btVector3& from, const btVector3& to, uint32_t layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {}
    // Replaces Bullet's own group and mask test with one on the layer the constructor stored in
    // the user index. With mask 512 only objects on layer 9 pass. The layer must be from 0 to 31
    // for the shift to be valid.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return (mask & (1u << object->getUserIndex())) != 0;
    }
    uint32_t mask;
  };

  // Looks for the nearest polygon in a box reaching 2 m sideways and 4 m up and down from p.
  // Returns false when there is none; callers that don't need the polygon pass null.
  bool Nearest(const engine::Vector3& p, float out[3], dtPolyRef* polygon) {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef found = 0;
    query_.findNearestPoly(center, extents, &filter_, &found, out);
    if (polygon) *polygon = found;
    return found != 0;
  }

  dtNavMeshQuery& query_;
  const dtQueryFilter& filter_;
  btCollisionWorld& world_;
  // The only Detour object owned here; the destructor frees it.
  dtCrowd* crowd_ = nullptr;
  PointStream points_{7};
  float positions_[kAgents] = {};
  int hits_ = 0;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void CrowdAndRaysFrame(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  PointStream points{7};
  BuildYard(engine.world(), points);
  auto& navigation = engine.GetOrAddSystem<engine::NavigationSystem>();
  auto& physics = engine.GetOrAddSystem<engine::PhysicsSystem>();
  if (!navigation.Build()) {
    state.SkipWithError("the yard gave no navigation mesh");
    return;
  }
  for (int i = 0; i < 300; ++i) engine.Frame(kFrameTime);  // warm-up: first paths, pair caches
  const auto* firstAgent = engine.world().FindObjectOfType<engine::NavMeshAgent>();
  // Created after the warm-up because it needs the engine's crowd with the first agent already in
  // its slot. Copying that agent's parameters gives both crowds the same radius and movement
  // settings.
  HandWrittenFrame direct(navigation, physics, navigation.crowd()->getAgent(firstAgent->crowdSlot())->params);
  for (int i = 0; i < 300; ++i) direct.Frame();

  double ours = 0.0;
  double theirs = 0.0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrameTime);
    const auto middle = std::chrono::steady_clock::now();
    // Read before the hand-written frame runs, so only the engine's allocations are counted. The
    // reading also falls after middle, which keeps it out of the engine's time.
    allocations += bench::AllocationCount() - before;
    direct.Frame();
    const auto end = std::chrono::steady_clock::now();
    ours += Seconds(middle - start);
    theirs += Seconds(end - middle);
    // Only the engine's frame is reported as the benchmark's time; the hand-written one appears
    // solely in the counters.
    state.SetIterationTime(Seconds(middle - start));
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["direct_ns_per_frame"] = theirs / frames * 1e9;
  // Both sums cover the same iterations, so the ratio needs no division by frames: 60 ms against
  // 50 ms gives 1.2.
  state.counters["overhead_ratio"] = ours / theirs;
}
BENCHMARK(CrowdAndRaysFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
