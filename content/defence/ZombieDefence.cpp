#include "content/defence/ZombieDefence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/defence/DefenceInterface.h"
#include "content/defence/ZombieTemplates.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/VoiceCatalogue.h"
#include "content/weapons/WeaponEffects.h"
#include "content/world/CheckpointWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/defence/ZombieAgent.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/defence/ZombieWaveUI.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "game/weapons/CameraLayerToggle.h"
#include "game/weapons/FPSLookTouch.h"

namespace content {
namespace {

constexpr float kTowerEyeHeight = 1.6f;        // metres above the shooting position
constexpr int kTowerViewPriority = 20;         // over the booth's view while the tower is manned
constexpr float kTowerNoiseAtRest = 0.15f;     // a little breathing in the view; the gun's shake raises it
constexpr float kBarrierTargetSpacing = 1.0f;  // metres between two places along the barrier's front
constexpr float kBarrierTargetReach = 7.0f;    // metres either side of the road's middle

// The booth's view: where the main camera sits when the player is at the checkpoint. The tower's view
// outranks it while the tower is manned; switching the tower off hands the camera back here.
engine::GameObject& AddBoothView(engine::World& world, const CheckpointWorld& places) {
  engine::GameObject& view = world.CreateObject("FPSCamera", places.cameraRoot);
  auto& vcam = view.AddComponent<engine::VirtualCamera>();
  vcam.lens.fieldOfView = places.mainCamera ? places.mainCamera->fieldOfView : 60.0f;
  return view;
}

// The shooting player: a rig at the tower's shooting position with its view at eye height, turned
// by drags within the arc the tower covers, and the rifle under the view.
void BuildTowerPlayer(engine::World& world, const CheckpointWorld& places, engine::Transform* parent,
                      ZombieDefence& out) {
  engine::GameObject& player = world.CreateObject("TowerPlayer", parent);
  if (places.towerShootingPosition) {
    player.transform().SetPosition(places.towerShootingPosition->position());
    player.transform().SetRotation(places.towerShootingPosition->rotation());
  }
  engine::GameObject& camera = world.CreateObject("TowerCamera", &player.transform());
  camera.transform().SetLocalPosition({0.0f, kTowerEyeHeight, 0.0f});
  auto& vcam = camera.AddComponent<engine::VirtualCamera>();
  vcam.priority = kTowerViewPriority;
  vcam.lens.fieldOfView = 60.0f;
  camera.AddComponent<engine::CameraNoise>().amplitudeGain = kTowerNoiseAtRest;
  auto& look = camera.AddComponent<game::FPSLookTouch>();
  look.minYaw = -75.0f;
  look.maxYaw = 75.0f;
  look.minPitch = -35.0f;
  look.maxPitch = 20.0f;
  out.rifle = BuildTowerGun(world, camera.transform(), sound::SoundEffects::Shared(), &vcam);
  player.SetActive(false);  // manned from the engage on
  out.towerPlayer = &player;
  out.towerCamera = &camera;
}

engine::AudioSource& AddSource(engine::World& world, engine::Transform& parent, const char* name,
                               engine::AudioClipPtr clip, engine::AudioBus bus) {
  auto& source = world.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = std::move(clip);
  source.bus = bus;
  return source;
}

void BuildAttackSounds(engine::World& world, engine::Transform& root, ZombieDefence& out) {
  const sound::SoundEffects& effects = sound::SoundEffects::Shared();
  out.alarm = &AddSource(world, root, "Alarm", effects.Find("Alarm"), engine::AudioBus::Effects);
  out.alarm->loop = true;
  out.voiceOver = &AddSource(world, root, "AttackVoiceOver", nullptr, engine::AudioBus::Voice);
  out.warning = &AddSource(world, root, "AttackWarning", effects.Find("AttackWarning"), engine::AudioBus::Effects);
}

// More places along the barrier than the world marks, a zombie's width apart, so a big wave spreads
// along its whole front instead of queueing behind a few posts. They face the barrier as the world's do.
std::vector<engine::Transform*> BarrierTargets(engine::World& world, engine::Transform& root,
                                               const CheckpointWorld& places) {
  std::vector<engine::Transform*> targets = places.zombieTargets;
  if (targets.empty()) return targets;
  const engine::Transform& first = *targets.front();
  engine::Transform& row = world.CreateObject("BarrierTargets", &root).transform();
  for (float x = -kBarrierTargetReach; x <= kBarrierTargetReach + 1e-3f; x += kBarrierTargetSpacing) {
    const bool marked = std::any_of(places.zombieTargets.begin(), places.zombieTargets.end(), [x](const auto* target) {
      return std::fabs(target->position().x - x) < 0.5f * kBarrierTargetSpacing;
    });
    if (marked) continue;
    engine::Transform& target = world.CreateObject("BarrierTarget", &row).transform();
    target.SetPosition({x, first.position().y, first.position().z});
    target.SetRotation(first.rotation());
    targets.push_back(&target);
  }
  return targets;
}

game::ZombiePoolManager& BuildPool(engine::World& world, engine::Transform& root, const CheckpointWorld& places) {
  auto& pool = world.CreateObject("ZombiePoolManager", &root).AddComponent<game::ZombiePoolManager>();
  pool.zombiePrefabs = {&MaleZombiePrefab(), &FemaleZombiePrefab()};
  pool.bossZombiePrefab = &BossZombiePrefab();
  pool.useBossZombies = true;
  pool.spawnPoints = places.zombieSpawnPoints;
  pool.zombieTargets = BarrierTargets(world, root, places);
  return pool;
}

game::SafeZoneManager& BuildSafeZone(engine::World& world, engine::Transform& root, const CheckpointWorld& places,
                                     game::ZombiePoolManager& pool) {
  auto& zone = world.CreateObject(game::ZombieAgent::kSafeZoneObjectName, &root).AddComponent<game::SafeZoneManager>();
  zone.barrierObjects = places.barrierObjects;
  zone.newZombieTarget = places.zombieBreachTarget;
  zone.zombiePool = &pool;
  pool.safeZoneManager = &zone;
  return zone;
}

template <class T>
T* FindInScene(engine::World& world, const char* what) {
  T* found = world.FindObjectOfType<T>(true);
  if (!found) engine::Log::Warning("The zombie defence found no {} in the scene; the attack goes on without it.", what);
  return found;
}

void WireAttackManager(engine::World& world, const CheckpointWorld& places, const DefenceInterface& hud,
                       ZombieDefence& out) {
  game::ZombieAttackManager& attack = *out.attackManager;
  attack.attackPopupUI = out.alert.attackPopup;
  attack.shootingUI = out.controls.root;
  attack.ProtectpopupUI = out.alert.protectPopup;
  attack.barrierObjects = places.barrierObjects;
  // The barrier's health belongs to the attack: up with the barrier, down with it. The wave display
  // comes with the shooting controls, once the wave has its count.
  hud.healthBar->SetActive(false);
  attack.barrierObjects.push_back(hud.healthBar);
  out.safeZone->barrierObjects.push_back(hud.healthBar);
  hud.waveUI->transform().SetParent(&out.controls.root->transform(), false);
  attack.redAlertCanvasGroup = out.alert.redAlert;
  attack.towerPlayer = out.towerPlayer;
  attack.WeaponRoot = out.rifle.weaponRoot;
  attack.towerCamera = out.towerCamera;
  // The booth's main camera lives under the ground player's rig, so the rig itself stays on: what
  // goes is the booth's hands and its view.
  attack.groundPlayer = places.hands;
  attack.FPSCamera = out.FPSCamera;
  if (places.cameraRoot) attack.CameraRoot = places.cameraRoot->gameObject().GetComponent<game::FPSLookTouch>();
  if (places.mainCamera) attack.MainCamera = places.mainCamera->gameObject().GetComponent<game::CameraLayerToggle>();
  attack.voiceOverSource = out.voiceOver;
  attack.fetchAttackVoiceClip = [] { return sound::VoiceCatalogue::AttackAlert().clip; };
  attack.AttackWarning = out.warning;
  attack.alarmSoundSource = out.alarm;
  if (engine::GameObject* black = world.Find("BlackFade"))
    attack.blackScreenFader = black->GetComponent<game::UIFader>();
  attack.cleanupManager = world.FindObjectOfType<game::SceneCleanupManager>(true);
  attack.announcementSystem = FindInScene<game::AnnouncementSystem>(world, "loudspeaker");
  attack.zombiePoolManager = out.pool;
  attack.safeZoneManager = out.safeZone;
  attack.gun = out.rifle.gun;
  out.alert.engageButton->onClick.AddListener([&attack] { attack.OnEngageButtonClicked(); });
  out.safeZone->attackManager = &attack;
  out.safeZone->shootingUI = out.controls.root;
}

// The run controller on the survivor line (when the scene has one): it triggers the attacks and the
// director calls it back; the waves grow with its scanning wave number.
void WireRunController(engine::World& world, const CheckpointWorld& places, ZombieDefence& out) {
  auto* run = world.FindObjectOfType<game::GameManager>(true);
  if (!run) return;
  run->zombieAttackManager = out.attackManager;
  run->towerPlayer = out.towerPlayer;
  run->towerCamera = out.towerCamera;
  run->groundPlayerPositon = places.groundShootingPosition;
  out.attackManager->gameManager = run;  // its rank screen is taken from the run controller at start
  out.pool->gameManagerTotalScans = [run] { return run->totalScans; };
}

}  // namespace

ZombieDefence BuildZombieDefence(engine::World& world, const CheckpointWorld& places, engine::Transform* parent) {
  ZombieDefence out;
  // The engage and end-screen buttons need the scene's own event system (one of the scene before may
  // still be there while this one builds, so only one under this scene's root counts).
  const bool hasEvents = parent && parent->gameObject().GetComponentInChildren<engine::ui::EventSystem>(true);
  if (!hasEvents) world.CreateObject("EventSystem", parent).AddComponent<engine::ui::EventSystem>();
  engine::GameObject& root = world.CreateObject("ZombieDefence", parent);
  out.spawner = &AddWeaponCaches(world);
  out.pool = &BuildPool(world, root.transform(), places);
  out.safeZone = &BuildSafeZone(world, root.transform(), places, *out.pool);
  const DefenceInterface hud = BuildDefenceInterface(world, *out.safeZone, *out.pool);
  if (places.cameraRoot) out.FPSCamera = &AddBoothView(world, places);
  BuildTowerPlayer(world, places, parent, out);
  out.controls = BuildGunControls(hud.canvas->transform(), *out.rifle.gun);
  out.alert = BuildAttackAlert(world);
  BuildAttackSounds(world, root.transform(), out);
  out.groundShootingPosition = places.groundShootingPosition;
  out.attackManager = &root.AddComponent<game::ZombieAttackManager>();
  WireAttackManager(world, places, hud, out);
  WireRunController(world, places, out);
  return out;
}

}  // namespace content
