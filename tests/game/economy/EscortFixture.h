#pragma once
// The survivor yard of the survivor tests (and the escort benchmark) with a QuarantineSystem on it: three zone paths
// leading off from the checkpoint, two escort soldiers at their homes beside it with paths out and back, and the run
// controller's gunshot source and muzzle flash. Helpers bring a survivor to the checkpoint and step until something
// holds.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Light.h"
#include "game/economy/QuarantineSystem.h"
#include "tests/game/survivors/SurvivorLineFixture.h"
#include "tests/support/Harness.h"

namespace testing_support {

inline constexpr float kEscortFrameTime = 1.0f / 60.0f;

// Steps frames until `done` holds; false when it has not after `seconds`.
inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, float seconds = 60.0f) {
  for (float waited = 0.0f; waited < seconds; waited += kEscortFrameTime) {
    if (done()) return true;
    engine.Frame(kEscortFrameTime);
  }
  return done();
}
inline bool StepUntil(Harness& harness, const std::function<bool()>& done, float seconds = 60.0f) {
  return StepUntil(harness.engine(), done, seconds);
}

inline float AcrossTheGround(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}

// The survivor is hidden and queued in the pool again.
inline bool InPool(const game::NPCPool& pool, const engine::GameObject& npc) {
  for (const auto& [type, pooled] : pool.poolDictionary) {
    for (const engine::GameObject* survivor : pooled) {
      if (survivor == &npc) return !npc.activeSelf();
    }
  }
  return false;
}

class EscortYard {
 public:
  explicit EscortYard(engine::Engine& engine, const SurvivorLineOptions& options = {})
      : line(engine, options), engine_(engine), world_(engine.world()) {
    world_.BeginBuild();
    quarantineHome = &line.AddPlace("QuarantineEscortStart", {-3.0f, 0.0f, -1.0f}, 90.0f);
    liquidationHome = &line.AddPlace("LiquidationEscortStart", {3.0f, 0.0f, -1.0f}, 270.0f);
    quarantineEscort = &AddEscort("QuarantineEscort", *quarantineHome);
    liquidationEscort = &AddEscort("LiquidationEscort", *liquidationHome);

    system = &world_.CreateObject("QuarantineSystem").AddComponent<game::QuarantineSystem>();
    system->quarantineWaypoints = Path("QuarantineWaypoint", {{-5.0f, 0, -3.0f}, {-10.0f, 0, -6.0f}});
    system->liquidationWaypoints = line.zoneExit;
    system->safeWaypoints = Path("SafeWaypoint", {{-1.0f, 0, -6.0f}, {-3.0f, 0, -11.0f}});
    system->quarantineEscort = quarantineEscort;
    system->quarantineEscortStart = quarantineHome;
    system->quarantineEscortWaypoints = Path("QuarantineEscortWaypoint", {{-5.0f, 0, -4.5f}, {-9.0f, 0, -7.5f}});
    system->quarantineEscortReturnWaypoints = Path("QuarantineEscortReturn", {{-5.0f, 0, -4.5f}});
    system->liquidationEscort = liquidationEscort;
    system->liquidationEscortStart = liquidationHome;
    system->liquidationEscortWaypoints = Path("LiquidationEscortWaypoint", {{5.0f, 0, -4.5f}, {9.0f, 0, -7.5f}});
    system->liquidationEscortReturnWaypoints = Path("LiquidationEscortReturn", {{5.0f, 0, -4.5f}});
    system->npcPool = line.pool;
    system->npcQueueManager = line.queue;
    system->gameManager = line.gameManager;

    engine::GameObject& shots = world_.CreateObject("Shots");
    gunShot = &shots.AddComponent<engine::AudioSource>();
    gunShot->playOnAwake = false;
    gunShot->clip = engine::AudioClip::Create("Shot", engine::Synth::Noise(0.25f), engine::Synth::kSampleRate);
    muzzleFlash = &shots.AddComponent<engine::Light>();
    muzzleFlash->SetEnabled(false);
    line.gameManager->gunShotAudio = gunShot;
    line.gameManager->muzzleFlashLight = muzzleFlash;
    world_.EndBuild();
    engine_.Frame(kEscortFrameTime);  // the pool makes its survivors
    // The run controller's start sequence would take the scene into an intro and a wave of its own.
    line.gameManager->StopAllSequences();
  }

  // Calls the front survivor of the line (filling the line first when it is empty) and waits until it
  // stands at the checkpoint.
  engine::GameObject* BringToCheckpoint() {
    if (line.queue->currentQueue.empty()) line.queue->StartQueueWave();
    if (!StepUntil(engine_, [&] { return line.queue->IsNPCReadyForCall(); })) return nullptr;
    line.queue->CallNextNPC();
    engine::GameObject* npc = line.queue->currentAtCheckpoint;
    if (!npc) return nullptr;
    game::NPCController& controller = SurvivorLine::Controller(*npc);
    if (!StepUntil(engine_, [&] { return line.queue->IsNPCAtCheckpoint() && controller.hasReachedDestination; })) {
      return nullptr;
    }
    return npc;
  }

  bool InPool(const engine::GameObject& npc) const { return testing_support::InPool(*line.pool, npc); }

  static bool Walking(const engine::GameObject& escort) {
    return escort.GetComponent<engine::Animator>()->GetBool("IsWalking");
  }

  SurvivorLine line;
  game::QuarantineSystem* system = nullptr;
  engine::Transform* quarantineHome = nullptr;
  engine::Transform* liquidationHome = nullptr;
  engine::GameObject* quarantineEscort = nullptr;
  engine::GameObject* liquidationEscort = nullptr;
  engine::AudioSource* gunShot = nullptr;
  engine::Light* muzzleFlash = nullptr;

 private:
  engine::GameObject& AddEscort(const std::string& name, const engine::Transform& home) {
    engine::GameObject& escort = world_.CreateObject(name);
    escort.transform().SetPositionAndRotation(home.position(), home.rotation());
    auto& capsule = escort.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    auto& agent = escort.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.3f;
    agent.speed = 3.0f;
    agent.acceleration = 20.0f;
    agent.stoppingDistance = 0.1f;
    agent.isStopped = true;
    escort.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SurvivorAnimatorController());
    return escort;
  }

  game::QuarantineSystem::Path Path(const std::string& name, std::initializer_list<engine::Vector3> points) {
    game::QuarantineSystem::Path path;
    for (const engine::Vector3& point : points) {
      path.push_back(&line.AddPlace(name + "_" + std::to_string(path.size()), point));
    }
    return path;
  }

  engine::Engine& engine_;
  engine::World& world_;
};

}  // namespace testing_support
