/*
 * Turns a table of symptom kinds into hidden decal objects on a survivor's bones. A kind's
 * position in the table is its symptom ID and also indexes the shared assets and the survivor's
 * groups, so the order of rows must match the order in which the symptom system lists its groups.
 * For each spot the code resolves a bone, takes that bone's body piece, finds the point on its
 * surface and attaches a thin box with a deeper collider there. Materials, meshes and symptom data
 * are built once and shared; the decal objects are made anew for each survivor.
 */
#include "content/survivors/SymptomDecals.h"

#include <array>
#include <string>
#include <vector>

#include "content/survivors/BodyShape.h"
#include "content/survivors/Skeleton.h"
#include "content/world/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/inspection/ScannerShaders.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"

namespace content {

namespace {

using game::SymptomSide;
using namespace skeleton;

constexpr SymptomSide F = SymptomSide::Front;
constexpr SymptomSide B = SymptomSide::Back;
constexpr SymptomSide L = SymptomSide::Left;
constexpr SymptomSide R = SymptomSide::Right;

// Limbs named by where they stand rather than by their bone: the one on the decal's side (for the
// front and back, the one on the side `across` points to).
constexpr int kOuterUpperArm = -1;
// The codes are negative to stay apart from real bone indices, and they count down in the order
// upper arm, lower arm, hand, which ResolveBone's arithmetic relies on.
constexpr int kOuterLowerArm = -2;
constexpr int kOuterHand = -3;

constexpr float kLift = 0.004f;            // metres between skin and decal
constexpr float kDecalThickness = 0.003f;  // metres
// Centred on the decal, the collider reaches from 6 mm under a flat surface to 14 mm above it.
constexpr float kColliderDepth = 0.02f;    // metres, so a ray along the surface normal cannot slip past

// For a limb code on the front or back, `across` is no distance: only its sign counts, choosing
// the left limb when negative and the right when positive.
struct Spot {
  int bone;
  SymptomSide side;
  float across;  // metres along the surface, sideways (+X on the front and back, +Z on the sides)
  float up;      // metres along the surface, upwards
  float size;    // metres, edge of the square
};

// One row of the table. `groupName` goes into object and material names, while `symptomName` goes
// into the symptom data.
struct Kind {
  const char* groupName;
  const char* symptomName;
  engine::Color color;
  std::vector<Spot> spots;
};

// Face spots are relative to the head's centre: eyes 0.03 up, nose 0.02 down, mouth 0.07 down.
const std::array<Kind, kSymptomKindCount>& Kinds() {
  static const std::array<Kind, kSymptomKindCount> kinds{{
      {"Herpes",
       "Herpes",
       {0.85f, 0.3f, 0.35f},
       {{kHead, F, -0.035f, -0.07f, 0.022f},
        {kHead, F, 0.035f, -0.07f, 0.022f},
        {kHead, L, -0.02f, -0.06f, 0.03f},
        {kHead, R, -0.02f, -0.06f, 0.03f},
        {kNeck, B, 0.0f, 0.02f, 0.03f}}},
      {"Bruises",
       "Bruises",
       {0.35f, 0.25f, 0.5f},
       {{kChest, F, -0.09f, 0.05f, 0.07f},
        {kChest, B, 0.08f, 0.06f, 0.07f},
        {kOuterUpperArm, L, 0.0f, -0.1f, 0.05f},
        {kOuterUpperArm, R, 0.0f, -0.1f, 0.05f}}},
      {"RedBruises",
       "Red Bruises",
       {0.8f, 0.15f, 0.2f},
       {{kSpine, F, 0.07f, 0.0f, 0.06f},
        {kSpine, B, -0.07f, 0.02f, 0.06f},
        {kOuterLowerArm, L, 0.0f, -0.08f, 0.045f},
        {kOuterLowerArm, R, 0.0f, -0.08f, 0.045f}}},
      {"SkinCuts",
       "Skin Cuts",
       {0.6f, 0.04f, 0.05f},
       {{kOuterLowerArm, F, -1.0f, -0.12f, 0.04f},
        {kChest, B, -0.1f, 0.1f, 0.06f},
        {kOuterUpperArm, L, 0.0f, -0.02f, 0.04f},
        {kOuterUpperArm, R, 0.0f, -0.02f, 0.04f}}},
      {"SkinRash",
       "Skin Rash",
       {0.9f, 0.42f, 0.32f},
       {{kNeck, F, 0.0f, 0.0f, 0.04f},
        {kSpine, B, 0.0f, -0.04f, 0.08f},
        {kNeck, L, 0.0f, 0.01f, 0.035f},
        {kNeck, R, 0.0f, 0.01f, 0.035f}}},
      {"Necrosis",
       "Necrosis",
       {0.16f, 0.12f, 0.1f},
       {{kOuterHand, F, 1.0f, 0.0f, 0.04f},
        {kOuterHand, B, -1.0f, 0.0f, 0.04f},
        {kOuterHand, L, 0.0f, -0.01f, 0.05f},
        {kOuterHand, R, 0.0f, -0.01f, 0.05f}}},
      {"BiteMarks",
       "Bite Marks",
       {0.5f, 0.05f, 0.1f},
       {{kChest, F, 0.12f, 0.1f, 0.05f},
        {kChest, B, 0.12f, 0.1f, 0.05f},
        {kOuterLowerArm, L, 0.0f, -0.18f, 0.05f},
        {kOuterLowerArm, R, 0.0f, -0.18f, 0.05f}}},
      {"NoseBleed",
       "Nose Bleed",
       {0.7f, 0.0f, 0.02f},
       {{kHead, F, -0.012f, -0.047f, 0.015f}, {kHead, F, 0.012f, -0.047f, 0.015f}}},
      {"MouthBleed",
       "Mouth Bleed",
       {0.62f, 0.0f, 0.06f},
       {{kHead, F, -0.025f, -0.085f, 0.02f}, {kHead, F, 0.025f, -0.085f, 0.02f}, {kHead, F, 0.0f, -0.1f, 0.02f}}},
      {"EyePus",
       "Eye Pus",
       {0.85f, 0.85f, 0.35f},
       {{kHead, F, -0.045f, 0.012f, 0.018f}, {kHead, F, 0.045f, 0.012f, 0.018f}}},
      {"NosePus",
       "Nose Pus",
       {0.75f, 0.85f, 0.3f},
       {{kHead, F, -0.027f, -0.025f, 0.016f}, {kHead, F, 0.027f, -0.025f, 0.016f}}},
      {"Freckles",
       "Freckles",
       {0.55f, 0.35f, 0.2f},
       {{kHead, F, -0.06f, -0.015f, 0.03f},
        {kHead, F, 0.06f, -0.015f, 0.03f},
        {kHead, L, -0.03f, -0.01f, 0.035f},
        {kHead, R, -0.03f, -0.01f, 0.035f}}},
      {"RedSkin",
       "Red Skin",
       {1.0f, 0.45f, 0.45f},
       {{kChest, F, 0.0f, -0.02f, 0.1f},
        {kChest, B, 0.0f, -0.04f, 0.1f},
        {kOuterUpperArm, L, 0.0f, -0.16f, 0.06f},
        {kOuterUpperArm, R, 0.0f, -0.16f, 0.06f}}},
      {"PaleSkin",
       "Pale Skin",
       {0.95f, 0.93f, 0.86f},
       {{kSpine, F, -0.05f, 0.04f, 0.09f},
        {kSpine, B, 0.05f, 0.04f, 0.09f},
        {kOuterLowerArm, L, 0.0f, -0.03f, 0.05f},
        {kOuterLowerArm, R, 0.0f, -0.03f, 0.05f}}},
      {"GreenSkin",
       "Green Skin",
       {0.45f, 0.8f, 0.4f},
       {{kChest, F, 0.1f, -0.06f, 0.09f},
        {kChest, B, -0.1f, -0.06f, 0.09f},
        {kNeck, L, 0.0f, -0.02f, 0.035f},
        {kNeck, R, 0.0f, -0.02f, 0.035f}}},
      {"Scratches",
       "Scratches",
       {0.72f, 0.48f, 0.4f},
       {{kOuterHand, F, -1.0f, 0.01f, 0.035f},
        {kSpine, B, 0.09f, -0.06f, 0.05f},
        {kOuterLowerArm, L, 0.0f, -0.13f, 0.035f},
        {kOuterLowerArm, R, 0.0f, -0.13f, 0.035f}}},
  }};
  return kinds;
}

// The limb bone on the spot's side of the body; on the front and back the sign of `across` picks it.
int ResolveBone(const Spot& spot) {
  if (spot.bone >= 0) return spot.bone;
  // A left or right spot takes the X of its side's normal, -1 or 1, so `across` keeps its meaning
  // as an offset there.
  const float x = spot.side == L || spot.side == R ? SideNormal(spot.side).x : spot.across;
  // For the lower arm, code -2, this is 6 + 2 - 1 = 7, kLeftLowerArm; on the right it is 9 + 2 - 1
  // = 10, kRightLowerArm. It works only while each arm's bones follow one another in the Bone
  // enum.
  const int leftFirst = kLeftUpperArm - spot.bone - 1;  // the character's left limb of that kind
  const int rightFirst = kRightUpperArm - spot.bone - 1;
  // The limb whose rest X has the same sign as `x` wins. The left hand rests at x = -0.21, so an
  // `across` of -1 gives a positive product and picks it; an `across` of 0 would fall to the
  // right.
  return RestPosition(leftFirst).x * x > 0.0f ? leftFirst : rightFirst;
}

// A spot's sideways offset on the surface; on a limb named by side it sits on the limb's centre line.
engine::Vector3 Along(const Spot& spot) {
  // The -1 or 1 that chose the limb must be dropped here, or the decal would land a whole metre to
  // the side.
  const float across = spot.bone < 0 && (spot.side == F || spot.side == B) ? 0.0f : spot.across;
  return spot.side == F || spot.side == B ? engine::Vector3(across, spot.up, 0.0f)
                                          : engine::Vector3(0.0f, spot.up, across);
}

// Makes the axis along the side's normal the thin one. An edge of 0.07 and a depth of 0.003 give
// (0.07, 0.07, 0.003) on the front and (0.003, 0.07, 0.07) on the left.
engine::Vector3 FlatSize(SymptomSide side, float edge, float depth) {
  return side == F || side == B ? engine::Vector3(edge, edge, depth) : engine::Vector3(depth, edge, edge);
}

// Called once per kind, so all decals of a kind on all survivors draw with the same material. The
// shader and the render queue come as a pair from ScannerShaders and should be changed together.
engine::MaterialPtr DecalMaterial(const Kind& kind) {
  auto material = std::make_shared<engine::Material>(std::string("Decal_") + kind.groupName);
  material->SetColor(kind.color);
  material->EnableKeyword("_UNLIT");
  material->SetShader(game::ScannerShaders::MaskedDecalProgram());
  material->SetRenderQueue(game::ScannerShaders::kMaskedQueue);
  return material;
}

// The shared part of a kind. `meshes` runs parallel to the kind's spots, so spot v is drawn with
// mesh v.
struct KindAssets {
  game::SymptomData data;
  engine::MaterialPtr material;
  std::vector<engine::MeshPtr> meshes;  // one per spot
};

// Built in one go on first use and never changed or freed before the program ends, which is what
// lets each decal keep a plain pointer to its `data`.
const std::array<KindAssets, kSymptomKindCount>& Assets() {
  static const std::array<KindAssets, kSymptomKindCount> assets = [] {
    std::array<KindAssets, kSymptomKindCount> built;
    for (int k = 0; k < kSymptomKindCount; ++k) {
      const Kind& kind = Kinds()[static_cast<size_t>(k)];
      built[static_cast<size_t>(k)].data = {k, kind.symptomName};
      built[static_cast<size_t>(k)].material = DecalMaterial(kind);
      for (const Spot& spot : kind.spots) {
        built[static_cast<size_t>(k)].meshes.push_back(
            engine::MeshBuilders::Box(FlatSize(spot.side, spot.size, kDecalThickness)));
      }
    }
    return built;
  }();
  return assets;
}

// Lines the survivor's groups up with the table: the ordered groups fill the array from the front
// and notInfectedSymptom takes the last slot. OrderedGroups must supply exactly one fewer than
// kSymptomKindCount; more would write past the array, and fewer would leave null pointers that
// BuildSymptomDecals dereferences.
std::array<game::SymptomGroup*, kSymptomKindCount> GroupsOf(game::NPCSymptomSystem& symptoms) {
  std::array<game::SymptomGroup*, kSymptomKindCount> groups{};
  const auto ordered = symptoms.OrderedGroups();
  std::copy(ordered.begin(), ordered.end(), groups.begin());
  groups[kSymptomKindCount - 1] = &symptoms.notInfectedSymptom;
  return groups;
}

}  // namespace

// An ID outside the table falls back to entry 0, so -1 returns the data for Herpes. The reference
// stays valid for the rest of the program.
const game::SymptomData& SymptomDataFor(int symptomID) {
  return Assets()[static_cast<size_t>(symptomID >= 0 && symptomID < kSymptomKindCount ? symptomID : 0)].data;
}

engine::Color SymptomColorFor(int symptomID) {
  return Kinds()[static_cast<size_t>(symptomID >= 0 && symptomID < kSymptomKindCount ? symptomID : 0)].color;
}

// Unit normals in the body's own axes, where front is -Z and the character's left is -X. They also
// serve as bone axes, since the bones have no rest rotation.
engine::Vector3 SideNormal(SymptomSide side) {
  switch (side) {
    case SymptomSide::Front:
      return {0.0f, 0.0f, -1.0f};
    case SymptomSide::Back:
      return {0.0f, 0.0f, 1.0f};
    case SymptomSide::Left:
      return {-1.0f, 0.0f, 0.0f};
    case SymptomSide::Right:
      return {1.0f, 0.0f, 0.0f};
  }
  // Reached only by a value that is none of the four sides; it is treated as the front.
  return {0.0f, 0.0f, -1.0f};
}

void BuildSymptomDecals(engine::World& world, std::span<engine::Transform* const> bones, game::NPCType body,
                        game::NPCSymptomSystem& symptoms) {
  const auto groups = GroupsOf(symptoms);
  for (int k = 0; k < kSymptomKindCount; ++k) {
    const Kind& kind = Kinds()[static_cast<size_t>(k)];
    const KindAssets& assets = Assets()[static_cast<size_t>(k)];
    game::SymptomGroup& group = *groups[static_cast<size_t>(k)];
    group.name = kind.groupName;
    // Starting from an empty list keeps variant v in step with spot v.
    group.decalVariants.clear();
    for (size_t v = 0; v < kind.spots.size(); ++v) {
      const Spot& spot = kind.spots[v];
      const int bone = ResolveBone(spot);
      // The bone is the same for both bodies, but the piece is not, so a decal lies on the surface
      // of the body it was built for.
      const RigidPiece& skin = BodyPiece(body, bone);
      engine::GameObject& decal =
          world.CreateObject(std::string(kind.groupName) + "_" + std::to_string(v), bones[static_cast<size_t>(bone)]);
      decal.SetLayer(GameLayers::kSymptom);
      // Bruises_2, for example, resolves to the left upper arm: normal (-1, 0, 0), moved 0.1 m
      // down the surface and lifted 4 mm.
      decal.transform().SetLocalPosition(skin.SurfacePoint(SideNormal(spot.side), Along(spot), kLift));
      decal.AddComponent<engine::MeshFilter>(assets.meshes[v]);
      decal.AddComponent<engine::MeshRenderer>(assets.material);
      auto& marker = decal.AddComponent<game::SymptomDecal>();
      marker.data = &assets.data;
      marker.side = spot.side;
      decal.AddComponent<engine::BoxCollider>().SetSize(FlatSize(spot.side, spot.size, kColliderDepth));
      // Every variant starts hidden, so a new survivor shows no symptom until one is switched on.
      decal.SetActive(false);
      group.decalVariants.push_back(&decal);
    }
  }
}

}  // namespace content
