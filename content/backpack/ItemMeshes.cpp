/*
 * Models the items and the open backpack from boxes, cylinders and spheres, merged into one
 * coloured mesh each. Sizes are in metres, and the pieces are raised so that the item rests at
 * about y = 0 and can be put straight onto the mat. Cylinders stand along y, so 90 degrees about z
 * lays them along x. Every call builds a new mesh and nothing is cached.
 */
#include "content/backpack/ItemMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <vector>

#include "engine/render/MeshBuilders.h"

namespace content::ItemMeshes {
namespace {

using engine::Color;
using engine::MeshPtr;
using engine::Vector3;
namespace mb = engine::MeshBuilders;

// One coloured primitive placed in the item's space: turned by Euler degrees, then moved.
struct Piece {
  MeshPtr mesh;
  Vector3 position{0.0f};
  Vector3 degrees{0.0f};
  Color color = Color::White();
};

// The merge parts hold bare pointers to the piece meshes. That works because the caller's list
// keeps the meshes alive until Build returns, by which time they have been merged.
MeshPtr Build(const char* name, std::initializer_list<Piece> pieces) {
  std::vector<mb::MergePart> parts;
  parts.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    // The rotation is applied first, about the piece's own centre, and the move second. The other
    // way round, the turn would swing the piece around the item's origin.
    engine::Matrix4 placed = glm::translate(engine::Matrix4{1.0f}, piece.position) *
                             glm::mat4_cast(engine::QuaternionFromEuler(piece.degrees));
    parts.push_back({piece.mesh.get(), placed, piece.color});
  }
  return mb::Merge(parts, name);
}

// These colours go into the mesh itself. The items are drawn with one shared material that is
// given no colour, so this is the place to change how an item looks on the mat.
const Color kGunMetal{0.18f, 0.19f, 0.21f, 1.0f};
const Color kGrip{0.3f, 0.2f, 0.12f, 1.0f};
const Color kSteel{0.75f, 0.77f, 0.8f, 1.0f};
const Color kOlive{0.3f, 0.38f, 0.18f, 1.0f};
const Color kDynamiteRed{0.8f, 0.12f, 0.1f, 1.0f};
const Color kFuse{0.9f, 0.85f, 0.6f, 1.0f};
const Color kPillOrange{0.95f, 0.55f, 0.1f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const Color kLabelGreen{0.2f, 0.6f, 0.25f, 1.0f};
const Color kTin{0.68f, 0.7f, 0.72f, 1.0f};
const Color kSodaRed{0.85f, 0.1f, 0.15f, 1.0f};
const Color kTunaBlue{0.15f, 0.35f, 0.75f, 1.0f};
const Color kAppleRed{0.78f, 0.1f, 0.1f, 1.0f};
const Color kStem{0.35f, 0.22f, 0.1f, 1.0f};
const Color kLeaf{0.25f, 0.6f, 0.2f, 1.0f};
const Color kCrust{0.72f, 0.47f, 0.2f, 1.0f};
const Color kCarrot{0.95f, 0.45f, 0.08f, 1.0f};
const Color kChocolate{0.32f, 0.18f, 0.1f, 1.0f};
const Color kWrapper{0.42f, 0.1f, 0.34f, 1.0f};
const Color kWater{0.55f, 0.8f, 0.95f, 1.0f};
const Color kCapBlue{0.1f, 0.3f, 0.8f, 1.0f};
const Color kBiscuitBox{0.95f, 0.8f, 0.25f, 1.0f};
const Color kCanvas{0.32f, 0.36f, 0.22f, 1.0f};
const Color kStrap{0.18f, 0.2f, 0.12f, 1.0f};

}  // namespace

// The gun stands on its grip. The muzzle runs from x = 0.115 to 0.145 and the slide ends at 0.12,
// so 5 mm of it are sunk in and no gap shows.
MeshPtr Pistol() {
  return Build("Pistol", {{mb::Box({0.2f, 0.04f, 0.035f}), {0.02f, 0.11f, 0.0f}, {}, kGunMetal},
                          {mb::Box({0.045f, 0.11f, 0.032f}), {-0.05f, 0.05f, 0.0f}, {0, 0, -12.0f}, kGrip},
                          {mb::Box({0.04f, 0.012f, 0.03f}), {-0.01f, 0.07f, 0.0f}, {}, kGunMetal},
                          {mb::Cylinder(0.009f, 0.03f, 8), {0.13f, 0.11f, 0.0f}, {0, 0, 90.0f}, kSteel}});
}

MeshPtr Knife() {
  return Build("Knife", {{mb::Box({0.1f, 0.03f, 0.028f}), {-0.08f, 0.015f, 0.0f}, {}, kGrip},
                         {mb::Box({0.015f, 0.05f, 0.04f}), {-0.025f, 0.02f, 0.0f}, {}, kGunMetal},
                         {mb::Box({0.17f, 0.008f, 0.035f}), {0.07f, 0.01f, 0.0f}, {}, kSteel}});
}

// The neck starts at y = 0.09, 5 mm below the top of the sphere at 0.095, so the two join without
// a seam.
MeshPtr Grenade() {
  return Build("Grenade", {{mb::Sphere(0.045f, 10, 8), {0.0f, 0.05f, 0.0f}, {}, kOlive},
                           {mb::Cylinder(0.018f, 0.03f, 8), {0.0f, 0.105f, 0.0f}, {}, kGunMetal},
                           {mb::Box({0.012f, 0.07f, 0.02f}), {0.025f, 0.08f, 0.0f}, {0, 0, -15.0f}, kGunMetal},
                           {mb::Cylinder(0.012f, 0.004f, 8), {-0.03f, 0.11f, 0.0f}, {0, 0, 90.0f}, kSteel}});
}

// The lower sticks lie 0.042 apart, 2 mm more than their diameter. The third rests in the groove:
// its axis is sqrt(0.021² + 0.033²) = 0.039 from each of theirs, just under two radii, so they
// touch. The strap reaches past the sticks on both sides and above; a change of radius means
// adjusting all of these.
MeshPtr Dynamite() {
  return Build("Dynamite", {{mb::Cylinder(0.02f, 0.18f, 8), {0.0f, 0.02f, -0.021f}, {0, 0, 90.0f}, kDynamiteRed},
                            {mb::Cylinder(0.02f, 0.18f, 8), {0.0f, 0.02f, 0.021f}, {0, 0, 90.0f}, kDynamiteRed},
                            {mb::Cylinder(0.02f, 0.18f, 8), {0.0f, 0.053f, 0.0f}, {0, 0, 90.0f}, kDynamiteRed},
                            {mb::Box({0.025f, 0.08f, 0.09f}), {0.0f, 0.035f, 0.0f}, {}, kStrap},
                            {mb::Cylinder(0.003f, 0.08f, 6), {0.12f, 0.06f, 0.0f}, {0, 0, 70.0f}, kFuse}});
}

// The label is a sleeve 1 mm wider in radius than the bottle. With equal radii the two surfaces
// would coincide and flicker.
MeshPtr PillBottle() {
  return Build("PillBottle", {{mb::Cylinder(0.03f, 0.09f, 12), {0.0f, 0.045f, 0.0f}, {}, kPillOrange},
                              {mb::Cylinder(0.033f, 0.025f, 12), {0.0f, 0.1f, 0.0f}, {}, kWhite},
                              {mb::Cylinder(0.031f, 0.04f, 12), {0.0f, 0.045f, 0.0f}, {}, kWhite}});
}

// All pieces share the axis y = 0.015, half the height of the finger plate, so the plate touches
// the ground and the barrel hangs 3 mm above it. The needle starts at x = 0.06, where the barrel
// ends.
MeshPtr Syringe() {
  return Build("Syringe", {{mb::Cylinder(0.012f, 0.12f, 10), {0.0f, 0.015f, 0.0f}, {0, 0, 90.0f}, kWater},
                           {mb::Cylinder(0.002f, 0.06f, 6), {0.09f, 0.015f, 0.0f}, {0, 0, 90.0f}, kSteel},
                           {mb::Box({0.01f, 0.03f, 0.04f}), {-0.065f, 0.015f, 0.0f}, {}, kWhite},
                           {mb::Cylinder(0.004f, 0.05f, 6), {-0.09f, 0.015f, 0.0f}, {0, 0, 90.0f}, kWhite}});
}

// The label is 0.07 high on a can of 0.11, both centred at 0.055, so 2 cm of bare tin show at each
// end.
MeshPtr BeanCan() {
  return Build("BeanCan", {{mb::Cylinder(0.04f, 0.11f, 14), {0.0f, 0.055f, 0.0f}, {}, kTin},
                           {mb::Cylinder(0.041f, 0.07f, 14), {0.0f, 0.055f, 0.0f}, {}, kLabelGreen}});
}

// The lid is sunk 2 mm into the body and rises 8 mm above it.
MeshPtr SodaCan() {
  return Build("SodaCan", {{mb::Cylinder(0.032f, 0.12f, 14), {0.0f, 0.06f, 0.0f}, {}, kSodaRed},
                           {mb::Cylinder(0.028f, 0.01f, 14), {0.0f, 0.123f, 0.0f}, {}, kTin}});
}

MeshPtr TunaTin() {
  return Build("TunaTin", {{mb::Cylinder(0.045f, 0.035f, 14), {0.0f, 0.0175f, 0.0f}, {}, kTin},
                           {mb::Cylinder(0.046f, 0.02f, 14), {0.0f, 0.0175f, 0.0f}, {}, kTunaBlue}});
}

MeshPtr Apple() {
  return Build("Apple", {{mb::Sphere(0.045f, 10, 8), {0.0f, 0.045f, 0.0f}, {}, kAppleRed},
                         {mb::Cylinder(0.004f, 0.025f, 5), {0.0f, 0.095f, 0.0f}, {}, kStem},
                         {mb::Box({0.03f, 0.004f, 0.015f}), {0.015f, 0.1f, 0.0f}, {0, 0, 20.0f}, kLeaf}});
}

// The cylinder's radius of 0.055 is half the loaf's depth and its axis lies on top of the box, so
// the round crust runs flush into the sides and peaks at 0.125.
MeshPtr Bread() {
  return Build("Bread", {{mb::Box({0.22f, 0.07f, 0.11f}), {0.0f, 0.035f, 0.0f}, {}, kCrust},
                         {mb::Cylinder(0.055f, 0.22f, 10), {0.0f, 0.07f, 0.0f}, {0, 0, 90.0f}, kCrust}});
}

// Two cylinders that meet at x = 0.02 give the taper in one step.
MeshPtr Carrot() {
  return Build("Carrot", {{mb::Cylinder(0.02f, 0.08f, 8), {-0.02f, 0.02f, 0.0f}, {0, 0, 90.0f}, kCarrot},
                          {mb::Cylinder(0.012f, 0.06f, 8), {0.05f, 0.02f, 0.0f}, {0, 0, 90.0f}, kCarrot},
                          {mb::Box({0.05f, 0.01f, 0.03f}), {-0.085f, 0.025f, 0.0f}, {0, 0, 15.0f}, kLeaf}});
}

// The chocolate end is 2 mm thicker and deeper than the wrapper, so it shows on the outside
// instead of vanishing inside it.
MeshPtr ChocolateBar() {
  return Build("ChocolateBar", {{mb::Box({0.16f, 0.015f, 0.07f}), {0.0f, 0.0075f, 0.0f}, {}, kWrapper},
                                {mb::Box({0.06f, 0.017f, 0.072f}), {0.06f, 0.0085f, 0.0f}, {}, kChocolate}});
}

// The bottle lies on its side, so its height above the mat equals its radius, 0.032.
MeshPtr WaterBottle() {
  return Build("WaterBottle", {{mb::Cylinder(0.032f, 0.2f, 12), {0.0f, 0.032f, 0.0f}, {0, 0, 90.0f}, kWater},
                               {mb::Cylinder(0.015f, 0.03f, 10), {0.115f, 0.032f, 0.0f}, {0, 0, 90.0f}, kCapBlue}});
}

// The inner box is only 2 mm taller and smaller all round, so it shows as a patch on the top and
// nowhere on the sides.
MeshPtr Biscuits() {
  return Build("Biscuits", {{mb::Box({0.15f, 0.05f, 0.1f}), {0.0f, 0.025f, 0.0f}, {}, kBiscuitBox},
                            {mb::Box({0.08f, 0.052f, 0.05f}), {0.0f, 0.026f, 0.0f}, {}, kCrust}});
}

// AddMatAndBackpack relies on this shape: its Mouth point assumes a body 0.24 high, and the
// backpack's place on the mat assumes a width of 0.26. The dark slab is half sunk into the top of
// the body and stands for the opening.
MeshPtr OpenBackpack() {
  return Build("OpenBackpack", {{mb::Box({0.26f, 0.24f, 0.16f}), {0.0f, 0.12f, 0.0f}, {}, kCanvas},
                                {mb::Box({0.22f, 0.02f, 0.12f}), {0.0f, 0.24f, 0.0f}, {}, kStrap},
                                {mb::Box({0.26f, 0.025f, 0.14f}), {0.0f, 0.25f, 0.14f}, {-60.0f, 0, 0}, kCanvas},
                                {mb::Box({0.18f, 0.1f, 0.03f}), {0.0f, 0.08f, -0.09f}, {}, kStrap}});
}

}  // namespace content::ItemMeshes
