#pragma once
// The survivors' named skeleton: one bone list shared by both bodies and by every clothing part, so
// parts rebind to a survivor by bone name. The bones stand upright in their rest pose with no rotation;
// the body's front is local -Z (its forward), its own right +X.
//
// Root sits on the ground between the feet; every other bone hangs below it.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace content::skeleton {

enum Bone : int {
  kRoot,
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kBoneCount,
};

inline constexpr const char* kRootName = "Root";

std::string_view BoneName(int bone);
// The bone's rest position relative to Root, in metres.
engine::Vector3 RestPosition(int bone);

// Builds the skeleton under `parent` ("Root" and its bones, in rest pose) and returns the bones in
// Bone order, Root first.
std::vector<engine::Transform*> Build(engine::World& world, engine::Transform& parent);

// Bind pose of every bone for a mesh whose space is Root's: the inverse of the bone's rest placement.
std::vector<engine::Matrix4> RestBindposes();

}  // namespace content::skeleton
