// Frames of 30 animated skeletons of 20 bones: looping clips, cross-fades between them and clip events
// that call an operation, through the state-machine animator and through the clip player.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kSkeletons = 30;
constexpr int kBones = 20;

// Bone i hangs below bone (i - 1) / 2; returns each bone's path below the skeleton's root.
std::vector<std::string> BonePaths() {
  std::vector<std::string> paths(kBones);
  paths[0] = "Bone0";
  // A parent's index is lower than its child's, so its path is already filled in. For i = 4 the
  // parent is (4 - 1) / 2 = 1, which gives "Bone0/Bone1/Bone4".
  for (int i = 1; i < kBones; ++i) paths[i] = paths[(i - 1) / 2] + "/Bone" + std::to_string(i);
  return paths;
}

void BuildSkeleton(engine::GameObject& root) {
  std::vector<engine::Transform*> bones(kBones);
  for (int i = 0; i < kBones; ++i) {
    // The parent rule and the bone names have to match BonePaths, since the clips address the
    // bones by those paths. Bone 0 hangs directly below the root, whose own name is not part of a
    // path.
    engine::Transform* parent = i == 0 ? &root.transform() : bones[(i - 1) / 2];
    bones[i] = &engine::CreateObject("Bone" + std::to_string(i), parent).transform();
  }
}

// A looping gait: every bone swings about its own axis, the hips bob, and two footsteps call out.
engine::ClipPtr Gait(const std::string& name, float length, float swing, const std::vector<std::string>& paths) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
  for (const std::string& path : paths) {
    clip->AddRotationKey(path, 0.0f, engine::Vector3{-swing, 0.0f, 0.0f});
    clip->AddRotationKey(path, 0.5f * length, engine::Vector3{swing, 0.0f, 0.0f});
    // The last key repeats the first, so the pose does not jump when the clip loops.
    clip->AddRotationKey(path, length, engine::Vector3{-swing, 0.0f, 0.0f});
  }
  clip->AddPositionKey(paths[0], 0.0f, {0.0f, 1.0f, 0.0f});
  clip->AddPositionKey(paths[0], 0.5f * length, {0.0f, 1.05f, 0.0f});
  clip->AddPositionKey(paths[0], length, {0.0f, 1.0f, 0.0f});
  // The footsteps scale with the clip: Walk, 1.0 long, calls at 0.25 and 0.75, Run, 0.6 long, at
  // 0.15 and 0.45. The event name must equal the one Walker listens for, or no footstep is
  // counted.
  clip->AddEvent(0.25f * length, "Footstep", 0);
  clip->AddEvent(0.75f * length, "Footstep", 1);
  return clip;
}

// Switches gait every 1.5 s and counts the footsteps the clips call.
struct Walker : engine::Component {
  // Each benchmark sets one of these two pointers; the other stays null and Update passes over it.
  // Neither is owned here.
  engine::Animator* animator = nullptr;
  engine::Animation* player = nullptr;
  int frames = 0;
  int footsteps = 0;
  Walker() { ListenForMessage("Footstep", &Walker::Footstep); }
  void Footstep(int) { ++footsteps; }
  void Update() override {
    if (++frames % 90 != 0) return;
    // Odd multiples of 90 mean running: count 90 gives 1 and starts the run, 180 gives 2 and goes
    // back to walking.
    const bool run = (frames / 90) % 2 == 1;
    if (animator) animator->SetBool("IsRunning", run);
    if (player) player->CrossFade(run ? "Run" : "Walk", 0.25f);
  }
};

struct Scene {
  // Must stay declared before the clips: members are initialised in declaration order, and both
  // Gait calls read these paths.
  std::vector<std::string> paths = BonePaths();
  engine::ClipPtr walk = Gait("Walk", 1.0f, 20.0f, paths);
  engine::ClipPtr run = Gait("Run", 0.6f, 35.0f, paths);
  std::vector<Walker*> walkers;
};

// Expects a scene whose walkers are already attached to the engine. Frames, allocations and
// footsteps are taken as differences over the timed loop, so what the warm-up did is left out of
// the counters.
void Measure(benchmark::State& state, engine::Engine& engine, const Scene& scene) {
  for (int i = 0; i < 240; ++i) engine.Frame(1.0f / 60.0f);  // warm-up: bindings, a few gait changes
  int footstepsBefore = 0;
  for (const Walker* walker : scene.walkers) footstepsBefore += walker->footsteps;

  const uint64_t allocationsBefore = bench::AllocationCount();
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

  // Starting from the negated earlier total leaves only the footsteps of the measured frames: 500
  // before and 800 after give 300.
  int footsteps = -footstepsBefore;
  for (const Walker* walker : scene.walkers) footsteps += walker->footsteps;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
  state.counters["events_per_frame"] = benchmark::Counter(static_cast<double>(footsteps) / frames);
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(std::chrono::nanoseconds(elapsed).count()) / frames);
}

void AnimatorSkeletons(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  Scene scene;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsRunning", engine::AnimatorParameterType::Bool);
  controller->AddState("Walk", scene.walk);
  controller->AddState("Run", scene.run);
  // The two transitions test the same flag in opposite senses, so one SetBool from Walker is
  // enough to switch either way. The 0.25 equals the fade Walker passes to the clip player, which
  // keeps the two benchmarks comparable.
  controller->AddTransition("Walk", "Run").When("IsRunning", engine::AnimatorConditionMode::If).Duration(0.25f);
  controller->AddTransition("Run", "Walk").When("IsRunning", engine::AnimatorConditionMode::IfNot).Duration(0.25f);
  for (int i = 0; i < kSkeletons; ++i) {
    engine::GameObject& root = engine.world().CreateObject("Survivor");
    BuildSkeleton(root);
    auto& animator = root.AddComponent<engine::Animator>();
    // The skeletons share one controller and its clips, but each animator gets an override
    // controller of its own on top of it.
    animator.SetRuntimeAnimatorController(std::make_shared<engine::AnimatorOverrideController>(controller));
    auto& walker = root.AddComponent<Walker>();
    walker.animator = &animator;
    walker.frames = i * 3;  // the skeletons change gait on different frames
    scene.walkers.push_back(&walker);
  }
  Measure(state, engine, scene);
}
BENCHMARK(AnimatorSkeletons)->Unit(benchmark::kMicrosecond);

void ClipPlayerSkeletons(benchmark::State& state) {
  engine::Log::Configure(spdlog::level::warn, true);
  engine::Engine engine(engine::EngineOptions{});
  Scene scene;
  for (int i = 0; i < kSkeletons; ++i) {
    engine::GameObject& root = engine.world().CreateObject("Zombie");
    BuildSkeleton(root);
    auto& player = root.AddComponent<engine::Animation>();
    player.AddClip(scene.walk);
    player.AddClip(scene.run);
    // Walk has to be playing first, because a walker's first change, at count 90, fades to Run.
    player.Play("Walk");
    auto& walker = root.AddComponent<Walker>();
    walker.player = &player;
    // Offsets run from 0 to 87, below 90, so no walker starts past its first change: walker 0
    // changes after 90 frames, walker 29 after 3.
    walker.frames = i * 3;
    scene.walkers.push_back(&walker);
  }
  Measure(state, engine, scene);
}
BENCHMARK(ClipPlayerSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
