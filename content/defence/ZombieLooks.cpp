#include "content/defence/ZombieLooks.h"

#include <vector>

#include "content/survivors/BodyShape.h"
#include "content/survivors/Skeleton.h"

namespace content {

namespace {

using namespace skeleton;
using game::NPCType;

struct Palette {
  engine::Color skin;
  engine::Color shirt;
  engine::Color trousers;
};

constexpr engine::Color kEyes{0.92f, 0.9f, 0.55f, 1.0f};
constexpr engine::Color kBlood{0.42f, 0.04f, 0.03f, 1.0f};
constexpr engine::Color kRot{0.36f, 0.42f, 0.28f, 1.0f};
constexpr float kClothMargin = 0.012f;  // metres over the skin
constexpr int kFirstEye = kBoneCount;   // the face's details follow the bones' pieces: two eyes first

constexpr Palette kMalePalette{{0.55f, 0.63f, 0.47f, 1.0f}, {0.38f, 0.36f, 0.3f, 1.0f}, {0.2f, 0.22f, 0.28f, 1.0f}};
constexpr Palette kFemalePalette{{0.6f, 0.66f, 0.54f, 1.0f}, {0.45f, 0.28f, 0.3f, 1.0f}, {0.28f, 0.25f, 0.22f, 1.0f}};
constexpr Palette kBossPalette{{0.46f, 0.5f, 0.4f, 1.0f}, {0.22f, 0.2f, 0.18f, 1.0f}, {0.16f, 0.15f, 0.14f, 1.0f}};

RigidPiece Cloth(const RigidPiece& skin, const engine::Color& color) {
  RigidPiece cloth = skin.Grown(kClothMargin);
  cloth.color = color;
  return cloth;
}

// A stain or a wound: a thin patch on the given side of a piece.
RigidPiece Patch(const RigidPiece& on, const engine::Vector3& outward, const engine::Vector3& along,
                 const engine::Vector3& size, const engine::Color& color) {
  RigidPiece patch{on.bone, RigidPiece::Shape::Box, on.SurfacePoint(outward, along, 0.004f), size, color};
  return patch;
}

std::vector<RigidPiece> ZombiePieces(NPCType type, const Palette& palette) {
  std::vector<RigidPiece> pieces = BodyPieces(type);
  for (RigidPiece& piece : pieces) piece.color = palette.skin;
  pieces[kFirstEye].color = kEyes;
  pieces[kFirstEye + 1].color = kEyes;
  const auto piece = [&](int bone) { return BodyPiece(type, bone); };
  const engine::Vector3 front{0.0f, 0.0f, -1.0f};
  const engine::Vector3 back{0.0f, 0.0f, 1.0f};

  // The shirt: torso and the left sleeve; the right sleeve is torn away.
  for (int bone : {kChest, kSpine, kLeftUpperArm}) pieces.push_back(Cloth(piece(bone), palette.shirt));
  // The trousers: the right leg is torn off above the knee.
  for (int bone : {kHips, kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg})
    pieces.push_back(Cloth(piece(bone), palette.trousers));

  // Blood down the front and on the back, a bite on the bare arm, rot on the face.
  pieces.push_back(
      Patch(piece(kChest).Grown(kClothMargin), front, {0.06f, -0.04f, 0.0f}, {0.12f, 0.16f, 0.01f}, kBlood));
  pieces.push_back(Patch(piece(kSpine).Grown(kClothMargin), back, {-0.05f, 0.0f, 0.0f}, {0.09f, 0.1f, 0.01f}, kBlood));
  pieces.push_back(Patch(piece(kRightLowerArm), front, {0.0f, 0.0f, 0.0f}, {0.05f, 0.06f, 0.01f}, kBlood));
  pieces.push_back(Patch(piece(kHead), {-1.0f, 0.0f, 0.0f}, {0.0f, 0.02f, 0.0f}, {0.01f, 0.07f, 0.06f}, kRot));
  return pieces;
}

ZombieLook MakeLook(const char* name, NPCType type, const Palette& palette) {
  const std::vector<RigidPiece> pieces = ZombiePieces(type, palette);
  return ZombieLook{BuildRigidSkin(name, pieces)};
}

}  // namespace

const ZombieLook& MaleZombieLook() {
  static const ZombieLook look = MakeLook("ZombieMaleBody", NPCType::Male, kMalePalette);
  return look;
}

const ZombieLook& FemaleZombieLook() {
  static const ZombieLook look = MakeLook("ZombieFemaleBody", NPCType::Female, kFemalePalette);
  return look;
}

const ZombieLook& BossZombieLook() {
  static const ZombieLook look = MakeLook("ZombieBossBody", NPCType::Male, kBossPalette);
  return look;
}

engine::MaterialPtr ZombieFleshMaterial() {
  static const engine::MaterialPtr material = [] {
    auto flesh = std::make_shared<engine::Material>("ZombieFlesh");
    flesh->SetColor(engine::Color::White());
    return flesh;
  }();
  return material;
}

}  // namespace content
