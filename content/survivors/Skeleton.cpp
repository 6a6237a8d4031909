/*
 * Keeps one table of bone offsets and derives the rest from it: the live transforms, the rest
 * positions and the bind poses. Rows stand in Bone order, with a parent's row before its
 * children's. Because the results share the table, a changed offset moves the skeleton and its
 * bind poses together.
 */
#include "content/survivors/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content::skeleton {

namespace {

struct BoneDefinition {
  const char* name;
  int parent;              // -1 for Root
  engine::Vector3 offset;  // from the parent, metres
};

// Arms hang straight down beside the chest; the character's left is -X.
constexpr std::array<BoneDefinition, kBoneCount> kBones{{
    {kRootName, -1, {0.0f, 0.0f, 0.0f}},
    {"Hips", kRoot, {0.0f, 0.95f, 0.0f}},
    {"Spine", kHips, {0.0f, 0.15f, 0.0f}},
    {"Chest", kSpine, {0.0f, 0.2f, 0.0f}},
    {"Neck", kChest, {0.0f, 0.22f, 0.0f}},
    {"Head", kNeck, {0.0f, 0.1f, 0.0f}},
    {"LeftUpperArm", kChest, {-0.21f, 0.17f, 0.0f}},
    {"LeftLowerArm", kLeftUpperArm, {0.0f, -0.28f, 0.0f}},
    {"LeftHand", kLeftLowerArm, {0.0f, -0.26f, 0.0f}},
    {"RightUpperArm", kChest, {0.21f, 0.17f, 0.0f}},
    {"RightLowerArm", kRightUpperArm, {0.0f, -0.28f, 0.0f}},
    {"RightHand", kRightLowerArm, {0.0f, -0.26f, 0.0f}},
    {"LeftUpperLeg", kHips, {-0.1f, -0.05f, 0.0f}},
    {"LeftLowerLeg", kLeftUpperLeg, {0.0f, -0.42f, 0.0f}},
    {"LeftFoot", kLeftLowerLeg, {0.0f, -0.4f, 0.0f}},
    {"RightUpperLeg", kHips, {0.1f, -0.05f, 0.0f}},
    {"RightLowerLeg", kRightUpperLeg, {0.0f, -0.42f, 0.0f}},
    {"RightFoot", kRightLowerLeg, {0.0f, -0.4f, 0.0f}},
}};

}  // namespace

std::string_view BoneName(int bone) { return bone >= 0 && bone < kBoneCount ? kBones[bone].name : ""; }

// Adds up offsets along the parent chain until Root's -1 ends it: the head comes to 0.95 + 0.15 +
// 0.2 + 0.22 + 0.1 = 1.62 m. An index outside the table gives zero.
engine::Vector3 RestPosition(int bone) {
  engine::Vector3 position{0.0f};
  for (int b = bone; b >= 0 && b < kBoneCount; b = kBones[b].parent) position += kBones[b].offset;
  return position;
}

std::vector<engine::Transform*> Build(engine::World& world, engine::Transform& parent) {
  std::vector<engine::Transform*> bones(kBoneCount, nullptr);
  for (int b = 0; b < kBoneCount; ++b) {
    // The parent's transform must already be in `bones`, which is why its row has to come first.
    engine::Transform* boneParent = kBones[b].parent < 0 ? &parent : bones[kBones[b].parent];
    engine::GameObject& bone = world.CreateObject(kBones[b].name, boneParent);
    bone.transform().SetLocalPosition(kBones[b].offset);
    bones[b] = &bone.transform();
  }
  return bones;
}

std::vector<engine::Matrix4> RestBindposes() {
  std::vector<engine::Matrix4> bindposes;
  bindposes.reserve(kBoneCount);
  for (int b = 0; b < kBoneCount; ++b) {
    // With no rotation or scale at rest, the inverse is just the negated position, (0, -1.62, 0)
    // for the head.
    bindposes.push_back(glm::translate(engine::Matrix4(1.0f), -RestPosition(b)));
  }
  return bindposes;
}

}  // namespace content::skeleton
