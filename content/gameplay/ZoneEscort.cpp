/*
 * Builds the escort part of the scene and wires it together through plain pointers. The two
 * soldiers come first because the quarantine system is handed their objects, and the system comes
 * before the call handlers, which point back at it. Paths and start points come from the
 * checkpoint world; the pool, queue and run controller come from the survivor line. The gunshot
 * source and muzzle flash are handed straight to the run controller, while the soldiers, system,
 * handlers and views go back in the returned struct.
 */
#include "content/gameplay/ZoneEscort.h"

#include <vector>

#include "content/escorts/EscortSoldier.h"
#include "content/gameplay/SurvivorLine.h"
#include "content/world/CheckpointWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/economy/NPCCalls.h"
#include "game/economy/QuarantineSystem.h"
#include "game/run/GameManager.h"

namespace content {
namespace {

// Deep in the liquidation yard, at the end of the survivors' path, out of sight of the booth.
constexpr engine::Vector3 kShotsPlace{13.5f, 1.4f, -0.5f};
constexpr float kZoneViewFieldOfView = 50.0f;

// Each zone view looks down from high beside the booth at its zone's door, with the walk up to it in view.
struct ZoneViewPlace {
  const char* name;
  engine::Vector3 eye;
  engine::Vector3 target;
};
// The liquidation view is this one mirrored across x = 0: eye x goes from -3 to 3 and target x
// from -8.5 to 8.5, with y and z unchanged. Reframing one usually means reframing the other.
constexpr ZoneViewPlace kQuarantineView{"QuarantineCam", {-3.0f, 7.0f, 1.5f}, {-8.5f, 0.8f, -1.5f}};
constexpr ZoneViewPlace kLiquidationView{"LiquidationCam", {3.0f, 7.0f, 1.5f}, {8.5f, 0.8f, -1.5f}};
constexpr ZoneViewPlace kSafeZoneView{"SafeZoneCam", {9.0f, 5.0f, 1.0f}, {2.5f, 0.8f, 7.0f}};

engine::GameObject& AddZoneView(engine::World& world, engine::Transform* parent, const ZoneViewPlace& place) {
  engine::GameObject& view = world.CreateObject(place.name, parent);
  // The position goes in before LookAt, because the aim is worked out from where the view stands.
  view.transform().SetPosition(place.eye);
  view.transform().LookAt(place.target);
  view.AddComponent<engine::VirtualCamera>().lens.fieldOfView = kZoneViewFieldOfView;
  view.SetActive(false);
  return view;
}

engine::AudioClipPtr GunShot() {
  std::vector<float> samples = engine::Synth::Noise(0.3f, 0.9f, 11);
  engine::Synth::MixInto(samples, engine::Synth::Tone(70.0f, 0.3f, 0.6f));
  // The decay runs after the mix, so noise and tone die away together; applied earlier, it would
  // leave the tone at full strength.
  engine::Synth::ApplyDecay(samples, 0.04f);
  return engine::AudioClip::Create("GunShot", std::move(samples), engine::Synth::kSampleRate);
}

void AddLiquidationShots(engine::World& world, engine::Transform* parent, game::GameManager& run) {
  // Synthesised on the first call only; later scene builds reuse the same clip.
  static const engine::AudioClipPtr shot = GunShot();
  engine::GameObject& shots = world.CreateObject("LiquidationShots", parent);
  shots.transform().SetPosition(kShotsPlace);
  auto& audio = shots.AddComponent<engine::AudioSource>();
  audio.clip = shot;
  audio.playOnAwake = false;
  audio.spatialBlend = 1.0f;
  audio.maxDistance = 60.0f;
  auto& flash = shots.AddComponent<engine::Light>();
  flash.type = engine::Light::Type::Point;
  flash.color = {1.0f, 0.8f, 0.45f, 1.0f};
  flash.intensity = 4.0f;
  flash.range = 8.0f;
  // Only the light component is switched off. Deactivating the whole object would silence the
  // audio source that shares it.
  flash.SetEnabled(false);
  run.gunShotAudio = &audio;
  run.muzzleFlashLight = &flash;
}

}  // namespace

ZoneEscort BuildZoneEscort(engine::World& world, const CheckpointWorld& places, const SurvivorLine& line,
                           engine::Transform* parent) {
  ZoneEscort escort;
  // Both start points are dereferenced here, so the checkpoint world must have set them before
  // this builder runs.
  escort.quarantineEscort = &AddEscortSoldier(world, parent, "QuarantineEscort", *places.quarantineEscortStart);
  escort.liquidationEscort = &AddEscortSoldier(world, parent, "LiquidationEscort", *places.liquidationEscortStart);

  auto& system = world.CreateObject("QuarantineSystem", parent).AddComponent<game::QuarantineSystem>();
  system.quarantineWaypoints = places.quarantinePath.waypoints;
  system.liquidationWaypoints = places.liquidationPath.waypoints;
  system.safeWaypoints = places.safePath.waypoints;
  system.quarantineEscort = escort.quarantineEscort;
  system.quarantineEscortStart = places.quarantineEscortStart;
  system.quarantineEscortWaypoints = places.quarantineEscortWaypoints;
  system.quarantineEscortReturnWaypoints = places.quarantineEscortReturnWaypoints;
  system.liquidationEscort = escort.liquidationEscort;
  system.liquidationEscortStart = places.liquidationEscortStart;
  system.liquidationEscortWaypoints = places.liquidationEscortWaypoints;
  system.liquidationEscortReturnWaypoints = places.liquidationEscortReturnWaypoints;
  system.npcPool = line.pool;
  system.npcQueueManager = line.queue;
  system.gameManager = line.gameManager;
  system.KillNPC = true;  // the liquidation is heard from the yard
  escort.quarantineSystem = &system;

  escort.calls = &world.CreateObject("NPCCalls", parent).AddComponent<game::NPCCalls>();
  escort.calls->npcQueueManager = line.queue;
  escort.calls->quarantineSystem = &system;

  // The system above takes the run controller as a pointer, but here it is dereferenced, so the
  // survivor line must already hold one.
  AddLiquidationShots(world, parent, *line.gameManager);
  escort.quarantineView = &AddZoneView(world, parent, kQuarantineView);
  escort.liquidationView = &AddZoneView(world, parent, kLiquidationView);
  escort.safeZoneView = &AddZoneView(world, parent, kSafeZoneView);
  return escort;
}

}  // namespace content
