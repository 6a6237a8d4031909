#pragma once
// A survivor template the way content builds one (NPCMeta, NPCController, a navigation agent and an
// animator whose controller has the walking flag, the idle blend and three idle clips of different
// lengths; optionally the symptom model with one decal per group, and clothing from a catalogue of one
// shirt), and a checkpoint yard with the pool and the line on walkable ground. Used by the survivor
// tests and the survivor line benchmark.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/settings/SettingsStore.h"
#include "game/run/GameManager.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCMeta.h"
#include "game/survivors/NPCPool.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"

namespace testing_support {

// Seconds of "Idle_0", "Idle_1" and "Idle_2".
inline constexpr std::array<float, 3> kIdleClipLengths{1.0f, 1.5f, 2.5f};

inline std::shared_ptr<engine::AnimatorController> SurvivorAnimatorController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddParameter("IsWalking", engine::AnimatorParameterType::Bool);
  controller->AddParameter("IdleIndex", engine::AnimatorParameterType::Float);
  std::vector<engine::AnimatorMotion> idles;
  for (size_t i = 0; i < kIdleClipLengths.size(); ++i) {
    idles.push_back({std::make_shared<engine::AnimationClip>("Idle_" + std::to_string(i), kIdleClipLengths[i], true),
                     static_cast<float>(i)});
  }
  controller->AddBlendState("IdleBlend", "IdleIndex", std::move(idles));
  controller->AddState("Walk", std::make_shared<engine::AnimationClip>("Walk", 0.8f, true));
  controller->AddTransition("IdleBlend", "Walk").When("IsWalking", engine::AnimatorConditionMode::If).Duration(0.2f);
  controller->AddTransition("Walk", "IdleBlend").When("IsWalking", engine::AnimatorConditionMode::IfNot).Duration(0.2f);
  return controller;
}

class SurvivorTemplate {
 public:
  explicit SurvivorTemplate(game::NPCType type = game::NPCType::Male, bool withSymptoms = false,
                            bool withClothing = false)
      : type_(type), withSymptoms_(withSymptoms), withClothing_(withClothing) {
    prefab_.name = type == game::NPCType::Female ? "SurvivorFemale" : "SurvivorMale";
    prefab_.build = [this](engine::GameObject& copy) { Build(copy); };
  }
  SurvivorTemplate(const SurvivorTemplate&) = delete;
  SurvivorTemplate& operator=(const SurvivorTemplate&) = delete;

  const engine::Prefab& prefab() const { return prefab_; }

 private:
  void Build(engine::GameObject& copy) {
    copy.SetTag("NPC");
    copy.AddComponent<game::NPCMeta>().npcType = type_;
    auto& agent = copy.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.3f;
    agent.speed = 3.0f;
    agent.acceleration = 20.0f;
    copy.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller_);
    copy.AddComponent<game::NPCController>();
    if (withSymptoms_) AddSymptoms(copy);
    if (withClothing_) AddClothing(copy);
  }

  // A catalogue of one shirt that fits everybody.
  void AddClothing(engine::GameObject& copy) {
    engine::GameObject& root = copy.world().CreateObject("Root", &copy.transform());
    auto& generator = copy.AddComponent<game::NPCGenerator>();
    generator.gender = type_ == game::NPCType::Female ? game::Gender::Female : game::Gender::Male;
    generator.rootBone = &root.transform();
    generator.allParts = {&shirt_};
  }

  void AddSymptoms(engine::GameObject& copy) {
    engine::GameObject& body = copy.world().CreateObject("Body", &copy.transform());
    body.AddComponent<engine::SkinnedMeshRenderer>();
    auto& symptoms = copy.AddComponent<game::NPCSymptomSystem>();
    symptoms.defaultSkinMaterial = skin_;
    for (game::SymptomGroup* group : symptoms.OrderedGroups()) {
      engine::GameObject& decal = copy.world().CreateObject("Decal", &body.transform());
      decal.AddComponent<game::SymptomDecal>().data = &symptomData_;
      group->decalVariants.push_back(&decal);
    }
  }

  game::NPCType type_;
  bool withSymptoms_;
  bool withClothing_;
  engine::Prefab prefab_;
  engine::Prefab shirtMesh_{"Shirt",
                            [](engine::GameObject& copy) { copy.AddComponent<engine::SkinnedMeshRenderer>(); }};
  game::CharacterPart shirt_{game::Gender::Unisex, game::CharacterPart::PartType::Shirt, &shirtMesh_, {}};
  std::shared_ptr<engine::AnimatorController> controller_ = SurvivorAnimatorController();
  std::shared_ptr<engine::Material> skin_ = std::make_shared<engine::Material>("Skin");
  game::SymptomData symptomData_{0, "Symptom"};
};

class SurvivorLine;

struct SurvivorLineOptions {
  bool withSymptoms = false;
  bool withClothing = false;
  bool tutorialDone = true;  // stores the tutorial key, so the line waits for StartQueueWave
  // The pool's entries; empty: kPoolSize male survivors.
  std::function<std::vector<game::NPCPrefabEntry>(const SurvivorLine&)> entries;
};

// The yard round the checkpoint at the origin: the line runs back along +Z behind it, survivors
// appear further back on either side, and a zone exit lies off to the side.
class SurvivorLine {
 public:
  static constexpr int kPoolSize = 5;

  explicit SurvivorLine(engine::Engine& engine, const SurvivorLineOptions& options = {})
      : maleTemplate(game::NPCType::Male, options.withSymptoms, options.withClothing),
        femaleTemplate(game::NPCType::Female, options.withSymptoms, options.withClothing),
        world_(engine.world()) {
    if (options.tutorialDone) engine::Settings::SetString("TutorialDone", "Done");
    engine::GameObject& ground = world_.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
    ground.AddComponent<engine::NavMeshSurface>().size = {30.0f, 0.2f, 30.0f};
    engine.GetOrAddSystem<engine::NavigationSystem>().Build();

    checkPoint = &AddPlace("CheckPoint", {0.0f, 0.0f, 0.0f});
    for (const float z : {3.0f, 4.5f, 6.0f}) queuePositions.push_back(&AddPlace("QueuePosition", {0.0f, 0.0f, z}));
    spawnPoints = {&AddPlace("SpawnLeft", {-6.0f, 0.0f, 9.0f}), &AddPlace("SpawnRight", {6.0f, 0.0f, 9.0f})};
    zoneExit = {&AddPlace("ZoneGate", {6.0f, 0.0f, -2.0f}), &AddPlace("ZoneYard", {10.0f, 0.0f, -6.0f})};

    world_.BeginBuild();
    engine::GameObject& run = world_.CreateObject("GameManager");
    gameManager = &run.AddComponent<game::GameManager>();
    // Here it only keeps the wave's flag: switched off, it plays no start of a run of its own.
    gameManager->SetEnabled(false);
    engine::GameObject& poolObject = world_.CreateObject("NPCPool");
    pool = &poolObject.AddComponent<game::NPCPool>();
    if (options.entries) {
      pool->npcPrefabs = options.entries(*this);
    } else {
      pool->npcPrefabs = {{game::NPCType::Male, &maleTemplate.prefab(), kPoolSize}};
    }
    engine::GameObject& queueObject = world_.CreateObject("NPCQueueManager");
    queue = &queueObject.AddComponent<game::NPCQueueManager>();
    queue->queuePositions = queuePositions;
    queue->spawnPoints = spawnPoints;
    queue->checkPoint = checkPoint;
    queue->npcPool = pool;
    queue->gameManager = gameManager;
    world_.EndBuild();
  }

  engine::Transform& AddPlace(const std::string& name, const engine::Vector3& position, float yaw = 180.0f) {
    engine::GameObject& place = world_.CreateObject(name);
    place.transform().SetPosition(position);
    place.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    return place.transform();
  }

  // Every survivor the pool made, shown or hidden.
  std::vector<game::NPCMeta*> AllSurvivors() const {
    std::vector<game::NPCMeta*> all;
    world_.FindObjectsOfType(all, true);
    return all;
  }

  static game::NPCController& Controller(engine::GameObject& npc) { return *npc.GetComponent<game::NPCController>(); }

  SurvivorTemplate maleTemplate;
  SurvivorTemplate femaleTemplate;
  game::GameManager* gameManager = nullptr;
  game::NPCPool* pool = nullptr;
  game::NPCQueueManager* queue = nullptr;
  engine::Transform* checkPoint = nullptr;
  std::vector<engine::Transform*> queuePositions;
  std::vector<engine::Transform*> spawnPoints;
  std::vector<engine::Transform*> zoneExit;

 private:
  engine::World& world_;
};

}  // namespace testing_support
