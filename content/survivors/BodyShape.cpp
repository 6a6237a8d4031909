/*
 * Turns two tables of body measurements into lists of rigid pieces, one list per body, built once
 * and then shared by reference. The first kBoneCount entries sit at the index of their own bone,
 * which is what lets BodyPiece look a piece up directly. Face details have no bone of their own,
 * so they hang on the head bone and must be appended after those entries.
 */
#include "content/survivors/BodyShape.h"

#include "content/survivors/Skeleton.h"

namespace content {

namespace {

using Shape = RigidPiece::Shape;
using namespace skeleton;

// The vectors are full extents, not half sizes. Limb lengths are absent because Build uses the
// same ones for both bodies, which share a skeleton; only thickness differs.
struct Proportions {
  engine::Vector3 hips, spine, chest, head, hand, foot;
  float neckRadius, upperArmRadius, lowerArmRadius, upperLegRadius, lowerLegRadius;
};

constexpr Proportions kMale{{0.34f, 0.18f, 0.22f},
                            {0.32f, 0.22f, 0.2f},
                            {0.42f, 0.28f, 0.24f},
                            {0.2f, 0.25f, 0.22f},
                            {0.07f, 0.12f, 0.09f},
                            {0.1f, 0.08f, 0.25f},
                            0.055f,
                            0.055f,
                            0.045f,
                            0.078f,
                            0.06f};
constexpr Proportions kFemale{{0.36f, 0.2f, 0.22f},
                              {0.27f, 0.22f, 0.17f},
                              {0.34f, 0.26f, 0.22f},
                              {0.19f, 0.24f, 0.21f},
                              {0.06f, 0.11f, 0.08f},
                              {0.09f, 0.07f, 0.22f},
                              0.048f,
                              0.045f,
                              0.038f,
                              0.075f,
                              0.055f};

constexpr engine::Color kEyeColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr engine::Color kLipColor{0.75f, 0.45f, 0.45f, 1.0f};

// The limb hangs down from its joint at the origin, with its top half a radius above it so that
// neighbouring limbs overlap. For radius 0.055 and length 0.3 the centre is at -0.1225, so the
// capsule runs from 0.0275 down to -0.2725.
RigidPiece Limb(int bone, float radius, float length) {
  return {bone, Shape::Capsule, {0.0f, -0.5f * length + radius * 0.5f, 0.0f}, {2.0f * radius, length, 2.0f * radius}};
}

std::vector<RigidPiece> Build(const Proportions& p) {
  // Sized up front so that each bone's piece is written to its own slot. A bone added to the
  // skeleton needs an assignment below, or its slot keeps a default piece.
  std::vector<RigidPiece> pieces(kBoneCount);
  // The zero size marks a bone without flesh: it holds the slot, and BuildRigidSkin skips it.
  pieces[kRoot] = {kRoot, Shape::Box, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  pieces[kHips] = {kHips, Shape::Box, {0.0f, 0.02f, 0.0f}, p.hips};
  pieces[kSpine] = {kSpine, Shape::Box, {0.0f, 0.1f, 0.0f}, p.spine};
  pieces[kChest] = {kChest, Shape::Box, {0.0f, 0.12f, 0.0f}, p.chest};
  pieces[kNeck] = {kNeck, Shape::Capsule, {0.0f, 0.04f, 0.0f}, {2.0f * p.neckRadius, 0.14f, 2.0f * p.neckRadius}};
  pieces[kHead] = {kHead, Shape::Ellipsoid, {0.0f, 0.12f, 0.0f}, p.head};
  // The +1 and +2 steps rely on the skeleton numbering each limb in a row: upper arm, lower arm,
  // hand, and likewise upper leg, lower leg, foot.
  for (int side = 0; side < 2; ++side) {
    const int upperArm = side == 0 ? kLeftUpperArm : kRightUpperArm;
    pieces[upperArm] = Limb(upperArm, p.upperArmRadius, 0.3f);
    pieces[upperArm + 1] = Limb(upperArm + 1, p.lowerArmRadius, 0.28f);
    pieces[upperArm + 2] = {upperArm + 2, Shape::Box, {0.0f, -0.06f, 0.0f}, p.hand};
    const int upperLeg = side == 0 ? kLeftUpperLeg : kRightUpperLeg;
    pieces[upperLeg] = Limb(upperLeg, p.upperLegRadius, 0.46f);
    pieces[upperLeg + 1] = Limb(upperLeg + 1, p.lowerLegRadius, 0.42f);
    pieces[upperLeg + 2] = {upperLeg + 2, Shape::Box, {0.0f, -0.04f, -0.05f}, p.foot};
  }
  // The face looks along -Z: eyes, nose and mouth make the front readable from afar.
  const float front = pieces[kHead].center.z - 0.5f * p.head.z;
  // The eyes sit 0.025 behind the foremost point because the ellipsoid curves away off its centre:
  // on the male head, front is -0.11 and the eyes are centred at -0.085.
  for (float x : {-0.045f, 0.045f}) {
    pieces.push_back({kHead, Shape::Ellipsoid, {x, 0.15f, front + 0.025f}, {0.035f, 0.03f, 0.02f}, kEyeColor});
  }
  pieces.push_back({kHead, Shape::Box, {0.0f, 0.1f, front - 0.005f}, {0.03f, 0.05f, 0.04f}});
  pieces.push_back({kHead, Shape::Box, {0.0f, 0.05f, front + 0.01f}, {0.06f, 0.015f, 0.02f}, kLipColor});
  return pieces;
}

}  // namespace

const std::vector<RigidPiece>& BodyPieces(game::NPCType type) {
  static const std::vector<RigidPiece> male = Build(kMale);
  static const std::vector<RigidPiece> female = Build(kFemale);
  return type == game::NPCType::Female ? female : male;
}

// A bone number outside 0 to kBoneCount - 1 gives Root's empty piece instead of reading past the
// bones into the face details.
const RigidPiece& BodyPiece(game::NPCType type, int bone) {
  return BodyPieces(type)[static_cast<size_t>(bone >= 0 && bone < kBoneCount ? bone : kRoot)];
}

}  // namespace content
