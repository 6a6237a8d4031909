/*
 * Builds a small world in which the defence code runs frame by frame without content.
 * DefenceYard's constructor creates the ground, the zone, the pool and the displays, links them by
 * pointer, bakes the navigation and runs one frame, so a test starts on a wired stage.
 * ZombieTemplate supplies the prefab from which the pool makes its zombies, and
 * RecordingAttackManager sits at the far end, counting what the zone reports. A test then queues
 * random draws if it needs a certain spawn, starts a wave or calls the zone directly, steps the
 * harness and reads the public fields. The yard's pointers refer to objects in the harness's world
 * and do not own them.
 */
#pragma once
// A small defence yard on walkable ground: spawn points down the road, targets in front of a barrier,
// the safe zone (on the object the zombies look for by name) and the zombie pool, with zombie templates
// of either animation kind. The templates carry the clip names the controllers use, an attack clip whose
// event lands the blow half-way, and a "Body" below the zombie that bullets hit, as content's zombies have.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombieController.h"
#include "game/defence/ZombieControllerLegacyAnim.h"
#include "game/defence/ZombieDamageReceiver.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/defence/ZombieWaveUI.h"
#include "tests/support/Harness.h"

namespace testing_support {

// Decides which controller and animation player a template adds and which of the pool's two sets
// of lists is in use, so the template and the pool have to be given the same kind.
enum class ZombieKind { Animator, Legacy };

inline const char* KindName(ZombieKind kind) { return kind == ZombieKind::Animator ? "Animator" : "Legacy"; }

inline constexpr float kAttackClipSeconds = 1.0f;  // its blow lands at half
inline constexpr float kDeathClipSeconds = 1.5f;
// The legacy flinch lasts as long as this clip, while the Animator kind uses the agent's own
// kHitReactionSeconds. Tests that time a flinch have to pick the value by kind.
inline constexpr float kHitClipSeconds = 0.6f;

// Stands in for the attack director and records what the end screens' buttons report.
class RecordingAttackManager : public game::ZombieAttackManager {
 public:
  // The overrides replace the director's reactions with counters, so a button press in these tests
  // starts no alert and loads no scene.
  void TriggerZombieAttack() override { ++triggers; }
  void OnGameOver() override { ++gameOvers; }
  void OnGameSuccess() override { ++successes; }
  // Keeps the stage exactly as passed, one entry per call, so a test can tell a stage captured
  // when the screen opened from one read at the press.
  void OnWaveSuccess(int stageWhenShown) override { waveSuccessStages.push_back(stageWhenShown); }
  int triggers = 0;
  int gameOvers = 0;
  int successes = 0;
  std::vector<int> waveSuccessStages;
};

// Each call makes a new clip. With `strikes` set, the event sits at half the length: a 1.0 s
// attack calls DoDamage at 0.5 s. Clips without it deal no damage however often they play.
inline engine::ClipPtr Clip(const char* name, float seconds, bool loop, bool strikes = false) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, loop);
  clip->AddRotationKey("Body", 0.0f, engine::Vector3(0.0f));
  if (strikes) clip->AddEvent(0.5f * seconds, "DoDamage");
  return clip;
}

// Attack and Flinch can be entered from any state by their triggers and fall back to Idle by exit
// time alone. Walk and Run have no transition of their own back to Idle. Death has no transition
// in or out, so setting Die is not enough to reach it: the state has to be entered by name, and it
// is not left again through this graph.
inline std::shared_ptr<engine::AnimatorController> ZombieStateMachine() {
  using engine::AnimatorConditionMode;
  using engine::AnimatorParameterType;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsRunning", AnimatorParameterType::Bool);
  controller->AddParameter("IsWalking", AnimatorParameterType::Bool);
  controller->AddParameter("Attack", AnimatorParameterType::Trigger);
  controller->AddParameter("AttackIndex", AnimatorParameterType::Int);
  controller->AddParameter("Hit", AnimatorParameterType::Trigger);
  controller->AddParameter("Die", AnimatorParameterType::Trigger);
  controller->AddParameter("DieIndex", AnimatorParameterType::Int);
  controller->AddState("Idle", Clip("Idle", 2.0f, true));
  controller->AddState("Walk", Clip("Walk", 1.0f, true));
  controller->AddState("Run", Clip("Run", 0.6f, true));
  controller->AddState("Attack", Clip("Attack_0", kAttackClipSeconds, false, true));
  controller->AddState("Flinch", Clip("Hit_0", kHitClipSeconds, false));
  controller->AddState("Death", Clip("Death_0", kDeathClipSeconds, false));
  controller->AddTransition("Idle", "Walk").When("IsWalking", AnimatorConditionMode::If).Duration(0.2f);
  controller->AddTransition("Idle", "Run").When("IsRunning", AnimatorConditionMode::If).Duration(0.2f);
  controller->AddAnyStateTransition("Attack").When("Attack", AnimatorConditionMode::If).Duration(0.1f);
  controller->AddAnyStateTransition("Flinch").When("Hit", AnimatorConditionMode::If).Duration(0.1f);
  controller->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
  controller->AddTransition("Flinch", "Idle").ExitTime(1.0f).Duration(0.1f);
  return controller;
}

// Owns the prefab and the data its build function reads, so it must outlive each use of that
// prefab.
class ZombieTemplate {
 public:
  // With `withController` false the copies get the collider, the agent and the "Body" child, but
  // no animation, controller or damage receiver.
  ZombieTemplate(ZombieKind kind, std::string name, bool withController = true)
      : kind_(kind), withController_(withController) {
    prefab_.name = std::move(name);
    // The function captures this template's address. That is why copying is deleted below: a
    // copied prefab would go on building from the original object.
    prefab_.build = [this](engine::GameObject& copy) { Build(copy); };
  }
  ZombieTemplate(const ZombieTemplate&) = delete;
  ZombieTemplate& operator=(const ZombieTemplate&) = delete;
  const engine::Prefab& prefab() const { return prefab_; }

  // Both lists are read during Build, so a change reaches only the zombies built after it.
  std::vector<std::string> attackNames{"Attack_0"};
  std::vector<std::string> deathNames{"Death_0"};

 private:
  void Build(engine::GameObject& copy) {
    copy.SetTag("Zombie");
    auto& collider = copy.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.3f);
    collider.SetHeight(1.8f);
    auto& agent = copy.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.3f;
    agent.acceleration = 20.0f;
    agent.stoppingDistance = 0.2f;
    // The child is made before the early return, so even a copy without a controller has something
    // for Shoot to find.
    engine::GameObject& hit = copy.world().CreateObject("Body", &copy.transform());
    hit.SetTag("Zombie");
    if (!withController_) return;
    game::ZombieAgent* controller = nullptr;
    if (kind_ == ZombieKind::Animator) {
      // One state machine is shared by all copies of this template, so a change to its graph would
      // show in each of them.
      copy.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller_);
      controller = &copy.AddComponent<game::ZombieController>();
    } else {
      auto& player = copy.AddComponent<engine::Animation>();
      for (const engine::ClipPtr& clip :
           {Clip("Walk", 1.0f, true), Clip("Run", 0.6f, true), Clip("Attack_0", kAttackClipSeconds, false, true),
            Clip("Hit_0", kHitClipSeconds, false), Clip("Death_0", kDeathClipSeconds, false)}) {
        player.AddClip(clip);
      }
      // Nothing plays until the controller asks for a clip, so a test never sees an animation that
      // the zombie's own logic did not start.
      player.playAutomatically = false;
      auto& legacy = copy.AddComponent<game::ZombieControllerLegacyAnim>();
      legacy.walkAnimNames = {"Walk"};
      legacy.runAnimNames = {"Run"};
      legacy.hitAnimNames = {"Hit_0"};
      controller = &legacy;
    }
    controller->attackAnimNames = attackNames;
    controller->deathAnimNames = deathNames;
    auto& receiver = copy.AddComponent<game::ZombieDamageReceiver>();
    receiver.usLegacyAnim = kind_ == ZombieKind::Legacy;
    // The controller is exactly one of the two kinds, so one cast gives the pointer and the other
    // gives null. The receiver's flag is set from the same kind and agrees with the pointer that
    // is filled.
    receiver.zombieController = dynamic_cast<game::ZombieController*>(controller);
    receiver.zombieLegacyController = dynamic_cast<game::ZombieControllerLegacyAnim*>(controller);
  }

  ZombieKind kind_;
  bool withController_;
  engine::Prefab prefab_;
  std::shared_ptr<engine::AnimatorController> controller_ = ZombieStateMachine();
};

// Spawn points at z = -20, barrier targets at z = 0, the breach point behind the barrier at z = 6.
struct DefenceYard {
  // `zombiePrefab` replaces the yard's own test zombie (content's templates).
  explicit DefenceYard(ZombieKind zombieKind, int poolSize = 3, int zombiesPerWave = 3,
                       const engine::Prefab* zombiePrefab = nullptr)
      : kind(zombieKind), zombie(zombieKind, "TestZombie") {
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& ground = world.CreateObject("Ground");
    // The slab is 0.2 thick and centred at -0.1, so its top lies at y = 0, the height of the spawn
    // points and targets. Its 60 units of depth reach from z = -30 to z = 30, past both the spawn
    // line and the breach point.
    ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
    ground.AddComponent<engine::NavMeshSurface>().size = {40.0f, 0.2f, 60.0f};
    // Index i in both lists has the same x, so spawn 0 faces target 0 straight down the road, 20
    // units away. QueueSpawn's indices count in this order.
    for (float x : {-3.0f, 0.0f, 3.0f}) {
      spawnPoints.push_back(&Place(world, "Spawn", {x, 0.0f, -20.0f}));
      targets.push_back(&Place(world, "Target", {x, 0.0f, 0.0f}));
    }
    breachPoint = &Place(world, "Breach", {0.0f, 0.0f, 6.0f});

    engine::GameObject& zoneObject = world.CreateObject(game::ZombieAgent::kSafeZoneObjectName);
    zone = &zoneObject.AddComponent<game::SafeZoneManager>();
    attack = &zoneObject.AddComponent<RecordingAttackManager>();
    zone->attackManager = attack;
    zone->gameOverUI = &Panel(world, "GameOver");
    zone->zoneSecuredUI = &Panel(world, "ZoneSecured");
    zone->waveCompletedUI = &Panel(world, "WaveCompleted");
    zone->UnlockUI = &Panel(world, "Unlock");
    zone->UnlockTitleUI = &Panel(world, "UnlockTitle");
    // Unlike the panels it starts switched on, so the breach test can see the zone switch it off.
    zone->shootingUI = &world.CreateObject("ShootingUI");
    zone->healthBarFill = &world.CreateObject("HealthBar").AddComponent<engine::ui::Image>();
    zone->newZombieTarget = breachPoint;
    for (int i = 0; i < 2; ++i) zone->barrierObjects.push_back(&world.CreateObject("BarrierSection"));

    engine::GameObject& poolObject = world.CreateObject("ZombiePool");
    pool = &poolObject.AddComponent<game::ZombiePoolManager>();
    // Only the pointer is handed over: a prefab passed by the caller must stay alive while the
    // pool can build from it, and its controllers must match the yard's kind.
    pool->zombiePrefabs = {zombiePrefab ? zombiePrefab : &zombie.prefab()};
    pool->poolSize = poolSize;
    pool->baseZombiesPerWave = zombiesPerWave;
    pool->useLegacyAnimation = kind == ZombieKind::Legacy;
    pool->spawnPoints = spawnPoints;
    pool->zombieTargets = targets;
    // Reads the member at each call, so a test may change totalScans between waves. It also ties
    // the pool to this yard's address; the template member already keeps the yard from being
    // copied or moved.
    pool->gameManagerTotalScans = [this] { return totalScans; };
    pool->safeZoneManager = zone;
    zone->zombiePool = pool;
    engine::GameObject& display = world.CreateObject("WaveUI");
    waveUI = &display.AddComponent<game::ZombieWaveUI>();
    waveUI->waveText = &world.CreateObject("WaveText").AddComponent<engine::ui::Text>();
    waveUI->zombieCountText = &world.CreateObject("CountText").AddComponent<engine::ui::Text>();
    pool->waveUI = waveUI;
    world.EndBuild();
    // The bake needs the ground surface, so it comes after the world is built and before the first
    // frame in which agents could move.
    harness.engine().GetOrAddSystem<engine::NavigationSystem>().Build();
    harness.Step();
  }

  static engine::Transform& Place(engine::World& world, const char* name, const engine::Vector3& at) {
    engine::GameObject& place = world.CreateObject(name);
    place.transform().SetPosition(at);
    return place.transform();
  }
  // Panels start hidden, so one found active later was opened by the code under test.
  static engine::GameObject& Panel(engine::World& world, const char* name) {
    engine::GameObject& panel = world.CreateObject(name);
    panel.SetActive(false);
    return panel;
  }

  // The draws of the next spawn: its spawn point and target (indices), a runner, its first walk and run clips.
  void QueueSpawn(int spawnPoint, int target) {
    // Draws are used in the order queued, so this order must follow the spawn's own. For example,
    // QueueSpawn(2, 0) queues 2, 0 and 0.9, where 0.9 falls on the runner's side of the choice.
    harness.QueueRandom({static_cast<double>(spawnPoint), static_cast<double>(target), 0.9});
    // Queued for the legacy kind only: draws that a spawn does not use would stay in the queue and
    // shift the next one.
    if (kind == ZombieKind::Legacy) harness.QueueRandom({0.0, 0.0});
  }

  // Every zombie out of the pool, as the agent base both kinds share.
  std::vector<game::ZombieAgent*> Active() const {
    // A snapshot with Animator zombies first. It does not follow later spawns or returns, so call
    // it again after stepping.
    std::vector<game::ZombieAgent*> all(pool->activeAnimatorZombies.begin(), pool->activeAnimatorZombies.end());
    all.insert(all.end(), pool->activeLegacyZombies.begin(), pool->activeLegacyZombies.end());
    return all;
  }
  size_t Idle() const { return pool->animatorZombiePool.size() + pool->legacyZombiePool.size(); }

  // A bullet's hit on the zombie's hit object: the message climbs to the zombie.
  static void Shoot(game::ZombieAgent& zombie, float damage) {
    // The child is looked up without a check, so the zombie must have a "Body", as the template's
    // copies do.
    zombie.transform().Find("Body")->gameObject().SendMessageUpwards("TakeDamage", damage);
  }

  // The condition is tested before each frame and once more at the end. If it already holds, no
  // time passes, and a change made by the last frame still counts. False means the time ran out.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += Harness::kFrameTime) {
      if (done()) return true;
      harness.Step();
    }
    return done();
  }

  // Declared first, so it is built before the template and destroyed after it, and the pointers
  // below stay usable for the yard's whole life.
  Harness harness;
  ZombieKind kind;
  ZombieTemplate zombie;
  int totalScans = 1;
  std::vector<engine::Transform*> spawnPoints;
  std::vector<engine::Transform*> targets;
  engine::Transform* breachPoint = nullptr;
  game::SafeZoneManager* zone = nullptr;
  RecordingAttackManager* attack = nullptr;
  game::ZombiePoolManager* pool = nullptr;
  game::ZombieWaveUI* waveUI = nullptr;
};

}  // namespace testing_support
