#pragma once
// Doors on the zones' paths: leaves hinged at the jambs of a doorway, a lintel over it, and a trigger
// volume reaching two metres out on both sides, on the door object itself.

#include <string>

#include "content/world/CheckpointWorld.h"
#include "content/world/WorldKit.h"

namespace content {

struct DoorwayLayout {
  std::string name;
  engine::Vector3 center;  // on the ground, in the middle of the doorway (parent's space)
  float travelYaw = 0.0f;  // the facing of a survivor walking through, degrees
  float width = 1.8f;      // clear width between the jambs
  float height = 2.2f;
  bool isDouble = false;
};

// A single door's leaf swings away from the survivor when its yaw grows by 90 degrees; a double door's
// leaves swing towards the survivor with the left leaf's yaw down by 90 and the right one's up by 90.
WorldDoor AddDoor(const Site& site, engine::Transform& parent, const DoorwayLayout& doorway);

}  // namespace content
