#include "content/world/Doors.h"

#include "content/world/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"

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
  return door;
}

}  // namespace content
