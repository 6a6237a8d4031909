#include "content/world/Doors.h"

#include "content/world/GameLayers.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "game/economy/DoorController.h"

namespace content {
namespace {

constexpr float kLeafThickness = 0.08f;
constexpr float kTriggerReach = 2.0f;  // metres out from the doorway on each side

// A leaf hinged at `hinge` (door space) whose panel runs `width` along the hinge's own +Z.
engine::Transform& AddLeaf(const Site& site, engine::Transform& door, const char* name, float hingeX, float hingeYaw,
                           float width, float height) {
  engine::GameObject& leaf = AddGroup(site, &door, name, {hingeX, 0.0f, 0.0f}, hingeYaw);
  leaf.SetLayer(GameLayers::kEnvironment);
  const engine::Vector3 panelCenter{0.0f, height * 0.5f, width * 0.5f};
  const engine::Vector3 panelSize{kLeafThickness, height - 0.02f, width - 0.04f};
  auto& collider = leaf.AddComponent<engine::BoxCollider>();
  collider.SetSize(panelSize);
  collider.SetCenter(panelCenter);
  AddBlock(site, leaf.transform(), "Panel", panelCenter, panelSize, site.paints.doorLeaf, Solidity::None);
  AddBlock(site, leaf.transform(), "Handle", {kLeafThickness * 0.5f + 0.03f, 1.0f, width - 0.15f},
           {0.04f, 0.04f, 0.14f}, site.paints.metal, Solidity::None);
  return leaf.transform();
}

// A hinge's creak: a sliding tone over a little grit, rising as the door opens, falling as it shuts.
engine::AudioClipPtr Creak(const char* name, float fromHz, float toHz) {
  std::vector<float> samples = engine::Synth::Chirp(fromHz, toHz, 0.45f, 0.25f);
  engine::Synth::MixInto(samples, engine::Synth::Noise(0.45f, 0.06f, 7));
  engine::Synth::ApplyEnvelope(samples, 0.03f, 0.15f);
  return engine::AudioClip::Create(name, std::move(samples), engine::Synth::kSampleRate);
}

// The controller that swings the leaves when a survivor walks into the trigger, with its creaks.
game::DoorController& AddController(engine::GameObject& object, const WorldDoor& door) {
  static const engine::AudioClipPtr openClip = Creak("DoorOpen", 420.0f, 620.0f);
  static const engine::AudioClipPtr closeClip = Creak("DoorClose", 560.0f, 300.0f);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  auto& controller = object.AddComponent<game::DoorController>();
  controller.doorType = door.isDouble ? game::DoorController::DoorType::Double : game::DoorController::DoorType::Single;
  controller.door = door.door;
  controller.leftDoor = door.leftDoor;
  controller.rightDoor = door.rightDoor;
  controller.audioSource = &source;
  controller.OpenClip = openClip;
  controller.CloseClip = closeClip;
  return controller;
}

}  // namespace

WorldDoor AddDoor(const Site& site, engine::Transform& parent, const DoorwayLayout& doorway) {
  WorldDoor door;
  door.isDouble = doorway.isDouble;
  // In the door's space a survivor walks along -Z; the doorway spans x from -width/2 to width/2, so the
  // survivor's left jamb is at -X and the right at +X. A hinge yaw of 90 runs a panel along +X.
  engine::GameObject& object = AddGroup(site, &parent, doorway.name, doorway.center, doorway.travelYaw);
  object.SetLayer(GameLayers::kIgnoreRaycast);
  door.root = &object;
  engine::Transform& d = object.transform();
  const float half = doorway.width * 0.5f;
  if (doorway.isDouble) {
    door.leftDoor = &AddLeaf(site, d, "LeftLeaf", -half, 90.0f, half, doorway.height);
    door.rightDoor = &AddLeaf(site, d, "RightLeaf", half, 270.0f, half, doorway.height);
  } else {
    door.door = &AddLeaf(site, d, "Leaf", -half, 90.0f, doorway.width, doorway.height);
  }
  AddBlock(site, d, "Lintel", {0.0f, doorway.height + 0.2f, 0.0f}, {doorway.width + 0.2f, 0.4f, 0.3f},
           site.paints.darkMetal, Solidity::Collider);

  auto& trigger = object.AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({doorway.width, doorway.height, kTriggerReach * 2.0f});
  trigger.SetCenter({0.0f, doorway.height * 0.5f, 0.0f});
  door.trigger = &trigger;
  door.controller = &AddController(object, door);
  return door;
}

}  // namespace content
