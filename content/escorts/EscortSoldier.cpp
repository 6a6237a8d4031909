/*
 * Models a soldier out of simple rigid pieces, each fixed to one bone, and puts the figure into
 * the world. SoldierPieces recolours a copy of the male survivor's pieces and appends the kit;
 * AddSoldierFigure skins the result to a skeleton built for that soldier. AddEscortSoldier starts
 * from the same figure, then tags it, places it and has AddMovement give it collider, agent and
 * animator. Piece list, mesh and material are built once and shared by the soldiers, while objects
 * and bones belong to one soldier.
 */
#include "content/escorts/EscortSoldier.h"

#include <memory>
#include <vector>

#include "content/survivors/BodyShape.h"
#include "content/survivors/RigidSkin.h"
#include "content/survivors/Skeleton.h"
#include "content/survivors/SurvivorAnimation.h"
#include "content/world/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"

namespace content {
namespace {

using Shape = RigidPiece::Shape;
using namespace skeleton;

constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.28f;
constexpr float kWalkSpeed = 1.6f;  // metres per second; survivors walk at 1.4
constexpr float kStoppingDistance = 0.1f;

constexpr engine::Color kSkin{0.8f, 0.6f, 0.46f, 1.0f};
constexpr engine::Color kUniform{0.36f, 0.42f, 0.24f, 1.0f};
constexpr engine::Color kTrousers{0.3f, 0.35f, 0.2f, 1.0f};
constexpr engine::Color kVest{0.24f, 0.28f, 0.17f, 1.0f};
constexpr engine::Color kHelmet{0.22f, 0.27f, 0.16f, 1.0f};
constexpr engine::Color kBoots{0.1f, 0.09f, 0.08f, 1.0f};
constexpr engine::Color kGunMetal{0.12f, 0.12f, 0.13f, 1.0f};
constexpr engine::Color kStock{0.32f, 0.22f, 0.13f, 1.0f};

// Bones without a case, the chest among them, fall through to the uniform colour, so a bone added
// to the skeleton is dressed as uniform until it is listed here.
engine::Color UniformColor(int bone) {
  switch (bone) {
    case kNeck:
    case kHead:
    case kLeftHand:
    case kRightHand:
      return kSkin;
    case kHips:
    case kLeftUpperLeg:
    case kLeftLowerLeg:
    case kRightUpperLeg:
    case kRightLowerLeg:
      return kTrousers;
    case kLeftFoot:
    case kRightFoot:
      return kBoots;
    default:
      return kUniform;
  }
}

// The male body in uniform colours (the face keeps its eyes and lips), with vest, helmet and rifle.
std::vector<RigidPiece> SoldierPieces() {
  std::vector<RigidPiece> pieces = BodyPieces(game::NPCType::Male);
  for (size_t i = 0; i < pieces.size(); ++i) {
    RigidPiece& piece = pieces[i];
    // Relies on the order of BodyPieces: the first kBoneCount entries are taken as body pieces,
    // whatever follows as details of the face.
    const bool faceDetail = i >= static_cast<size_t>(kBoneCount);
    if (!faceDetail) {
      piece.color = UniformColor(piece.bone);
    } else if (piece.color == engine::Color::White()) {
      piece.color = kSkin;  // the nose
    }
  }
  // These references do not point into pieces, so the push_backs below may reallocate that vector
  // without invalidating them.
  const RigidPiece& chest = BodyPiece(game::NPCType::Male, kChest);
  const RigidPiece& head = BodyPiece(game::NPCType::Male, kHead);
  RigidPiece vest = chest.Grown(0.03f);
  vest.color = kVest;
  pieces.push_back(vest);
  // Helmet: a dome over the top of the head and a rim round it.
  const float crown = head.center.y + 0.03f;
  // Dome and rim are set from the head's centre. The rim is 0.02 wider and deeper than the dome,
  // so it stands out 0.01 on each side.
  pieces.push_back({kHead, Shape::Ellipsoid, {0.0f, crown + 0.03f, 0.0f}, {0.27f, 0.22f, 0.29f}, kHelmet});
  pieces.push_back({kHead, Shape::Box, {0.0f, crown, 0.0f}, {0.29f, 0.03f, 0.31f}, kHelmet});
  // Rifle slung on the back, muzzle up over the right shoulder, with its strap across the chest.
  const float back = chest.center.z + 0.5f * chest.size.z + 0.03f;
  // The figure faces -z, so the front subtracts half the chest's depth where the back adds it.
  // Both go 0.03 further out, the figure the vest is grown by; change them together.
  const float front = chest.center.z - 0.5f * chest.size.z - 0.03f;
  // The three long parts overlap by 0.02 so no gap shows: the stock spans -0.31 to -0.09 in
  // height, the body -0.11 to 0.31 and the barrel 0.29 to 0.51.
  pieces.push_back({kChest, Shape::Box, {0.12f, -0.2f, back + 0.05f}, {0.06f, 0.22f, 0.09f}, kStock});
  pieces.push_back({kChest, Shape::Box, {0.12f, 0.1f, back + 0.04f}, {0.07f, 0.42f, 0.07f}, kGunMetal});
  pieces.push_back({kChest, Shape::Box, {0.12f, 0.4f, back + 0.04f}, {0.03f, 0.22f, 0.03f}, kGunMetal});
  pieces.push_back({kChest, Shape::Box, {0.12f, 0.05f, back + 0.11f}, {0.05f, 0.14f, 0.07f}, kGunMetal});
  pieces.push_back({kChest, Shape::Box, {0.0f, chest.center.y + 0.05f, front}, {0.44f, 0.05f, 0.012f}, kStock});
  // And a sidearm holster on the right hip.
  const RigidPiece& hips = BodyPiece(game::NPCType::Male, kHips);
  // The centre lies 0.03 outside the hip and the holster is 0.05 wide, which leaves 0.005 between
  // its inner face and the hip.
  pieces.push_back(
      {kHips, Shape::Box, {0.5f * hips.size.x + 0.03f, hips.center.y - 0.02f, 0.0f}, {0.05f, 0.14f, 0.1f}, kBoots});
  return pieces;
}

void AddMovement(engine::GameObject& soldier) {
  auto& collider = soldier.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(kRadius);
  collider.SetHeight(kHeight);
  // Raised by half the height so the capsule runs from 0 to 1.8 above the soldier's origin, which
  // is at the feet.
  collider.SetCenter({0.0f, 0.5f * kHeight, 0.0f});

  auto& agent = soldier.AddComponent<engine::NavMeshAgent>();
  agent.speed = kWalkSpeed;
  agent.angularSpeed = 360.0f;
  agent.stoppingDistance = kStoppingDistance;
  agent.radius = kRadius + 0.02f;
  agent.height = kHeight;
  agent.isStopped = true;  // at home until an escort walk releases it

  soldier.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SurvivorAnimatorController());
}

}  // namespace

engine::GameObject& AddSoldierFigure(engine::World& world, engine::Transform* parent, const std::string& name) {
  // Initialised on the first call only and in this order, since the mesh is built from the pieces.
  static const std::vector<RigidPiece> pieces = SoldierPieces();
  static const engine::MeshPtr body = BuildRigidSkin("EscortSoldierBody", pieces);
  static const engine::MaterialPtr material = std::make_shared<engine::Material>("EscortSoldier");

  NameGameLayers();
  engine::GameObject& soldier = world.CreateObject(name, parent);
  soldier.SetLayer(GameLayers::kNPC);
  engine::GameObject& bodyObject = world.CreateObject("Body", &soldier.transform());
  bodyObject.SetLayer(GameLayers::kNPC);
  const std::vector<engine::Transform*> bones = skeleton::Build(world, soldier.transform());
  // Indexing by kRoot needs skeleton::Build to return its bones in the order of the bone
  // constants.
  AddSkinnedMesh(bodyObject, body, bones, bones[kRoot], material);
  return soldier;
}

engine::GameObject& AddEscortSoldier(engine::World& world, engine::Transform* parent, const std::string& name,
                                     const engine::Transform& home) {
  engine::GameObject& soldier = AddSoldierFigure(world, parent, name);
  soldier.SetTag(kEscortTag);
  // Placed before AddMovement, so collider and agent are added to a soldier already at home rather
  // than at the parent's origin.
  soldier.transform().SetPositionAndRotation(home.position(), home.rotation());
  AddMovement(soldier);
  return soldier;
}

}  // namespace content
