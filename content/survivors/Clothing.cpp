/*
 * Builds the clothing catalogue by shaping garments from the body's own pieces, so clothes follow
 * any change to the body measurements. The shape functions grow, cut or shift body pieces and add
 * free-standing ones, and Definitions combines the results with a slot, a gender and colours.
 * BuildCatalogue then turns each definition into materials, a prefab template and a CharacterPart
 * that points at that template. The finished Catalogue owns all of these, and callers see only its
 * list of raw pointers.
 */
#include "content/survivors/Clothing.h"

#include <memory>
#include <string>
#include <utility>

#include "content/survivors/BodyShape.h"
#include "content/survivors/RigidSkin.h"
#include "content/survivors/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/inspection/ScannerShaders.h"

namespace content {

namespace {

using game::CharacterPart;
using game::Gender;
using PartType = CharacterPart::PartType;
using Shape = RigidPiece::Shape;
using engine::Color;
using engine::Vector3;
using namespace skeleton;

// Clothes are cut over the body they are made for; parts for both fit over the larger, male body.

RigidPiece Over(game::NPCType body, int bone, float margin) { return BodyPiece(body, bone).Grown(margin); }

// The upper `fraction` of a limb (a short sleeve) or, with `fromBottom`, its lower part (a boot shaft).
RigidPiece PartOfLimb(game::NPCType body, int bone, float fraction, float margin, bool fromBottom = false) {
  // The margin is added before the cut, so the fraction applies to the grown length. A 0.45 sleeve
  // with margin 0.012 on the 0.3 long upper arm starts from 0.324 and keeps 0.1458.
  RigidPiece piece = Over(body, bone, margin);
  const float cut = piece.size.y * (1.0f - fraction);
  piece.size.y -= cut;
  // Moving the centre by half the cut keeps one end where it was. In the sleeve example the centre
  // rises by 0.0891 and the top stays at 0.0395, so only the lower end gets shorter.
  piece.center.y += fromBottom ? -0.5f * cut : 0.5f * cut;
  return piece;
}

// Calls make once per bone and appends left, then right. The callers' lambdas take the bone number
// and return the finished piece.
void BothSides(std::vector<RigidPiece>& pieces, int leftBone, int rightBone, auto make) {
  pieces.push_back(make(leftBone));
  pieces.push_back(make(rightBone));
}

// The face looks along -Z, so the front is the smaller Z: -0.11 on the male head.
float HeadFront(game::NPCType body) {
  const RigidPiece& head = BodyPiece(body, kHead);
  return head.center.z - 0.5f * head.size.z;
}
// Mirroring the front gives the back only because the head piece is centred on Z = 0; a head moved
// along Z would need its own sum here.
float HeadBack(game::NPCType body) { return -HeadFront(body); }

// The shift is what bares the face. Short hair with margin 0.012 would reach -0.122, in front of
// the male face at -0.11; moved back by 0.02 it ends at -0.102, behind it.
RigidPiece HeadCover(game::NPCType body, float margin, const Vector3& shift) {
  RigidPiece piece = Over(body, kHead, margin);
  piece.center += shift;
  return piece;
}

// --- Tops ---

std::vector<RigidPiece> Torso(game::NPCType body, float margin) {
  return {Over(body, kChest, margin), Over(body, kSpine, margin)};
}

// Both sleeve values are fractions of their limb, measured from its top. A forearm value of 0
// leaves that piece out, as for the T-shirt, while the blouse's 1.0 and 0.5 cover the whole upper
// arm and half the forearm.
std::vector<RigidPiece> Shirt(game::NPCType body, float sleeve, float forearmSleeve) {
  std::vector<RigidPiece> pieces = Torso(body, 0.012f);
  BothSides(pieces, kLeftUpperArm, kRightUpperArm, [&](int b) { return PartOfLimb(body, b, sleeve, 0.012f); });
  if (forearmSleeve > 0.0f) {
    BothSides(pieces, kLeftLowerArm, kRightLowerArm, [&](int b) { return PartOfLimb(body, b, forearmSleeve, 0.01f); });
  }
  return pieces;
}

// The margin sets the layering: the hoodies use 0.02 or more against a shirt's 0.012, so on the
// same body the hoodie's torso lies outside the shirt's and the two surfaces don't coincide.
std::vector<RigidPiece> HoodieBody(game::NPCType body, float margin) {
  std::vector<RigidPiece> pieces = Torso(body, margin);
  pieces.push_back(PartOfLimb(body, kHips, 0.5f, margin));  // the waistband over the belt line
  // Lifts the band towards the spine piece. With margin 0.022 on the male hips the kept half is
  // centred at 0.076, and this moves it to 0.106, 0.03 above the top of the grown hips.
  pieces.back().center.y += 0.03f;
  BothSides(pieces, kLeftUpperArm, kRightUpperArm, [&](int b) { return Over(body, b, margin); });
  // The last 15 percent of the forearm stays bare, so the cuff ends short of the hand.
  BothSides(pieces, kLeftLowerArm, kRightLowerArm, [&](int b) { return PartOfLimb(body, b, 0.85f, margin); });
  return pieces;
}

// The hood lies folded down behind the neck.
std::vector<RigidPiece> Hood(game::NPCType body) {
  const RigidPiece& chest = BodyPiece(body, kChest);
  // The chest's rear face, 0.12 on the male body. The hood is centred 0.02 inside it and is 0.12
  // deep, so it spans 0.04 to 0.16 and looks attached instead of floating behind the back.
  const float back = chest.center.z + 0.5f * chest.size.z;
  return {{kChest, Shape::Ellipsoid, {0.0f, 0.25f, back - 0.02f}, {0.3f, 0.14f, 0.12f}}, Over(body, kNeck, 0.025f)};
}

// --- Trousers and shoes ---

std::vector<RigidPiece> Trousers(game::NPCType body) {
  std::vector<RigidPiece> pieces{Over(body, kHips, 0.012f)};
  BothSides(pieces, kLeftUpperLeg, kRightUpperLeg, [&](int b) { return Over(body, b, 0.012f); });
  // The legs stop at 92 percent of the shin, which leaves the ankle free for the shoe.
  BothSides(pieces, kLeftLowerLeg, kRightLowerLeg, [&](int b) { return PartOfLimb(body, b, 0.92f, 0.012f); });
  return pieces;
}

std::vector<RigidPiece> Skirt(game::NPCType body) {
  // The skirt is a single box on the hips bone, so it turns with the hips and does not follow the
  // legs. It is wider than the hips by 0.06 and deeper by 0.08, and hangs from 0.04 down to -0.30
  // relative to that bone.
  const RigidPiece& hips = BodyPiece(body, kHips);
  std::vector<RigidPiece> pieces{
      {kHips, Shape::Box, {0.0f, -0.13f, 0.0f}, {hips.size.x + 0.06f, 0.34f, hips.size.z + 0.08f}}};
  // A thin covering for the shins, only 0.005 larger than the leg on each side.
  BothSides(pieces, kLeftLowerLeg, kRightLowerLeg, [&](int b) { return PartOfLimb(body, b, 0.9f, 0.005f); });
  return pieces;
}

std::vector<RigidPiece> Shoes(game::NPCType body, float margin, float shaft) {
  std::vector<RigidPiece> pieces;
  BothSides(pieces, kLeftFoot, kRightFoot, [&](int b) { return Over(body, b, margin); });
  // A shaft of 0 means a low shoe. Boots take the lower 35 percent of the shin with margin 0.02,
  // which puts the shaft outside a trouser leg cut with 0.012 on the same body.
  if (shaft > 0.0f) {
    BothSides(pieces, kLeftLowerLeg, kRightLowerLeg, [&](int b) { return PartOfLimb(body, b, shaft, 0.02f, true); });
  }
  return pieces;
}

// --- Head ---

std::vector<RigidPiece> Cap(game::NPCType body) {
  // The crown is a grown head, and the flat box is the peak. On the male head the peak runs from
  // -0.19 to -0.09 in Z, so its rear end is buried in the crown and no gap shows.
  return {HeadCover(body, 0.015f, {0.0f, 0.035f, 0.005f}),
          {kHead, Shape::Box, {0.0f, 0.16f, HeadFront(body) - 0.03f}, {0.17f, 0.015f, 0.1f}}};
}

std::vector<RigidPiece> SunHat(game::NPCType body) {
  // The brim is a sphere flattened to a disc 0.4 across and 0.02 thick, set high on the head so
  // that the face stays visible below it.
  return {HeadCover(body, 0.015f, {0.0f, 0.04f, 0.0f}),
          {kHead, Shape::Ellipsoid, {0.0f, 0.2f, 0.0f}, {0.4f, 0.02f, 0.4f}}};
}

std::vector<RigidPiece> LongHair(game::NPCType body) {
  // The cover is shifted back to free the face, and the box continues the hair down behind the
  // neck, from 0.14 to -0.18 relative to the head bone.
  return {HeadCover(body, 0.014f, {0.0f, 0.02f, 0.022f}),
          {kHead, Shape::Box, {0.0f, -0.02f, HeadBack(body) - 0.005f}, {0.2f, 0.32f, 0.06f}}};
}

std::vector<RigidPiece> CroppedHair(game::NPCType body) {
  const float back = HeadBack(body);
  // Only a strip at the back and one on each side, with nothing over the crown, so a hat cut close
  // to the head has no hair to poke through it. The highest strip ends at 0.115, just below the
  // middle of the head.
  return {{kHead, Shape::Box, {0.0f, 0.06f, back - 0.025f}, {0.17f, 0.07f, 0.06f}},
          {kHead, Shape::Box, {-0.095f, 0.09f, 0.0f}, {0.02f, 0.05f, 0.05f}},
          {kHead, Shape::Box, {0.095f, 0.09f, 0.0f}, {0.02f, 0.05f, 0.05f}}};
}

std::vector<RigidPiece> Ponytail(game::NPCType body) {
  // The tail is centred 0.02 behind the head and hangs to -0.15, while the ellipsoid above it is
  // partly sunk into the back of the head to join the two.
  const float back = HeadBack(body);
  return {{kHead, Shape::Ellipsoid, {0.0f, 0.09f, back - 0.01f}, {0.16f, 0.1f, 0.06f}},
          {kHead, Shape::Capsule, {0.0f, -0.04f, back + 0.02f}, {0.06f, 0.22f, 0.06f}}};
}

std::vector<RigidPiece> Beard(game::NPCType body) {
  const float front = HeadFront(body);
  return {{kHead, Shape::Box, {0.0f, 0.015f, front + 0.03f}, {0.13f, 0.09f, 0.07f}},
          {kHead, Shape::Box, {0.0f, 0.062f, front - 0.002f}, {0.07f, 0.016f, 0.02f}}};
}

// --- Back ---

std::vector<RigidPiece> Backpack(game::NPCType body) {
  const RigidPiece& chest = BodyPiece(body, kChest);
  // The bag is placed from the chest's faces, at 0.12 and -0.12 on the male body. Its main box
  // starts 0.02 behind the back, leaving room for a shirt.
  const float back = chest.center.z + 0.5f * chest.size.z;
  const float front = chest.center.z - 0.5f * chest.size.z;
  std::vector<RigidPiece> pieces{{kChest, Shape::Box, {0.0f, 0.05f, back + 0.09f}, {0.3f, 0.38f, 0.14f}},
                                 {kChest, Shape::Box, {0.0f, 0.27f, back + 0.07f}, {0.24f, 0.08f, 0.1f}},
                                 {kSpine, Shape::Box, {0.0f, 0.03f, back + 0.13f}, {0.22f, 0.12f, 0.06f}}};
  for (float x : {-0.1f, 0.1f}) {
    // This strap spans -0.132 to -0.144 in Z, so its outer face lies just in front of a hoodie of
    // margin 0.022, which ends at -0.142.
    pieces.push_back({kChest, Shape::Box, {x, 0.1f, front - 0.018f}, {0.045f, 0.3f, 0.012f}});
    // The shoulder piece runs from -0.14 to 0.14, long enough to meet the front strap at one end
    // and the bag's inner face at the other.
    pieces.push_back({kChest, Shape::Box, {x, 0.29f, 0.0f}, {0.045f, 0.02f, chest.size.z + 0.04f}});
  }
  return pieces;
}

// --- The catalogue ---

using Palette = std::vector<Color>;

// Shared by the hair and most beard parts. It is built during static initialisation, so
// ClothingCatalogue must not be called from another file's static initialiser, where this list
// could still be empty.
const Palette kHairColours{
    {0.22f, 0.14f, 0.08f}, {0.06f, 0.05f, 0.05f}, {0.85f, 0.7f, 0.4f}, {0.6f, 0.6f, 0.6f}, {0.55f, 0.22f, 0.1f}};

// The name becomes the name of the child object in each copy and the suffix of the built mesh's
// name.
struct Mesh {
  const char* name;
  std::vector<RigidPiece> pieces;
};

// The colour list must not be empty, because BuildCatalogue takes the first material for the
// template. Each mesh gets its own child and renderer, which is why a hood is listed apart from
// its hoodie.
struct PartDefinition {
  const char* name;
  Gender gender;
  PartType type;
  Palette colours;
  std::vector<Mesh> meshes;
};

// Unisex parts are shaped over the male body m, the larger one. The list is needed only while the
// catalogue is built: its pieces are turned into meshes and then dropped.
std::vector<PartDefinition> Definitions() {
  using game::NPCType;
  const NPCType m = NPCType::Male;
  const NPCType f = NPCType::Female;
  return {
      {"TShirt_m",
       Gender::Male,
       PartType::Shirt,
       {{0.85f, 0.85f, 0.82f}, {0.15f, 0.2f, 0.4f}, {0.35f, 0.4f, 0.2f}, {0.5f, 0.12f, 0.15f}},
       {{"Shirt", Shirt(m, 0.45f, 0.0f)}}},
      {"Blouse_f",
       Gender::Female,
       PartType::Shirt,
       {{0.9f, 0.5f, 0.65f}, {0.1f, 0.55f, 0.55f}, {0.95f, 0.9f, 0.75f}, {0.6f, 0.5f, 0.8f}},
       {{"Blouse", Shirt(f, 1.0f, 0.5f)}}},
      {"Shirt_u",
       Gender::Unisex,
       PartType::Shirt,
       {{0.7f, 0.15f, 0.12f}, {0.3f, 0.45f, 0.75f}, {0.8f, 0.65f, 0.15f}, {0.45f, 0.45f, 0.48f}},
       {{"Shirt", Shirt(m, 1.0f, 0.9f)}}},

      {"Trousers_m",
       Gender::Male,
       PartType::Pants,
       {{0.1f, 0.1f, 0.1f}, {0.35f, 0.25f, 0.15f}, {0.4f, 0.4f, 0.42f}},
       {{"Trousers", Trousers(m)}}},
      {"Skirt_f",
       Gender::Female,
       PartType::Pants,
       {{0.12f, 0.1f, 0.12f}, {0.6f, 0.1f, 0.12f}, {0.4f, 0.2f, 0.35f}},
       {{"Skirt", Skirt(f)}}},
      {"Jeans_u",
       Gender::Unisex,
       PartType::Pants,
       {{0.2f, 0.3f, 0.55f}, {0.1f, 0.14f, 0.3f}, {0.45f, 0.55f, 0.7f}},
       {{"Jeans", Trousers(m)}}},

      {"Boots_m",
       Gender::Male,
       PartType::Shoes,
       {{0.3f, 0.18f, 0.08f}, {0.08f, 0.07f, 0.06f}},
       {{"Boots", Shoes(m, 0.015f, 0.35f)}}},
      {"Flats_f",
       Gender::Female,
       PartType::Shoes,
       {{0.6f, 0.1f, 0.1f}, {0.08f, 0.08f, 0.08f}, {0.8f, 0.7f, 0.55f}},
       {{"Flats", Shoes(f, 0.008f, 0.0f)}}},
      {"Sneakers_u",
       Gender::Unisex,
       PartType::Shoes,
       {{0.92f, 0.92f, 0.92f}, {0.2f, 0.35f, 0.8f}, {0.5f, 0.5f, 0.5f}},
       {{"Sneakers", Shoes(m, 0.013f, 0.0f)}}},

      {"Beanie_m",
       Gender::Male,
       PartType::Hat,
       {{0.4f, 0.4f, 0.42f}, {0.9f, 0.45f, 0.1f}, {0.2f, 0.4f, 0.2f}},
       {{"Beanie", {HeadCover(m, 0.02f, {0.0f, 0.045f, 0.0f})}}}},
      {"SunHat_f",
       Gender::Female,
       PartType::Hat,
       {{0.85f, 0.75f, 0.45f}, {0.95f, 0.95f, 0.92f}, {0.9f, 0.55f, 0.7f}},
       {{"SunHat", SunHat(f)}}},
      {"Cap_u",
       Gender::Unisex,
       PartType::Hat,
       {{0.75f, 0.1f, 0.1f}, {0.15f, 0.3f, 0.7f}, {0.1f, 0.1f, 0.1f}},
       {{"Cap", Cap(m)}}},

      {"ShortHair_m",
       Gender::Male,
       PartType::HairDefault,
       kHairColours,
       {{"Hair", {HeadCover(m, 0.012f, {0.0f, 0.025f, 0.02f})}}}},
      {"LongHair_f", Gender::Female, PartType::HairDefault, kHairColours, {{"Hair", LongHair(f)}}},
      {"Bob_u",
       Gender::Unisex,
       PartType::HairDefault,
       kHairColours,
       {{"Hair", {HeadCover(m, 0.02f, {0.0f, 0.006f, 0.026f})}}}},

      {"CroppedHair_m", Gender::Male, PartType::HairUnderHat, kHairColours, {{"Hair", CroppedHair(m)}}},
      {"TiedHair_f", Gender::Female, PartType::HairUnderHat, kHairColours, {{"Hair", Ponytail(f)}}},
      {"Crop_u", Gender::Unisex, PartType::HairUnderHat, kHairColours, {{"Hair", CroppedHair(m)}}},

      {"Hoodie_u",
       Gender::Unisex,
       PartType::Hoodie,
       {{0.5f, 0.5f, 0.52f}, {0.12f, 0.12f, 0.14f}, {0.9f, 0.45f, 0.1f}, {0.2f, 0.5f, 0.3f}},
       {{"Hoodie", HoodieBody(m, 0.022f)}, {"Hood", Hood(m)}}},
      {"Parka_m",
       Gender::Male,
       PartType::Hoodie,
       {{0.55f, 0.5f, 0.3f}, {0.2f, 0.3f, 0.2f}, {0.15f, 0.2f, 0.35f}},
       {{"Parka", HoodieBody(m, 0.03f)}, {"Hood", Hood(m)}}},
      {"ZipHoodie_f",
       Gender::Female,
       PartType::Hoodie,
       {{0.5f, 0.25f, 0.6f}, {0.75f, 0.15f, 0.2f}, {0.5f, 0.7f, 0.9f}},
       {{"Hoodie", HoodieBody(f, 0.02f)}, {"Hood", Hood(f)}}},

      {kBackpackTemplateName,
       Gender::Unisex,
       PartType::Backpack,
       {{0.35f, 0.4f, 0.2f}, {0.12f, 0.18f, 0.35f}, {0.6f, 0.15f, 0.12f}, {0.1f, 0.1f, 0.1f}, {0.6f, 0.45f, 0.3f}},
       {{"Backpack", Backpack(m)}}},

      {"Beard_m", Gender::Male, PartType::FacialHair, kHairColours, {{"Beard", Beard(m)}}},
      {"Moustache_m",
       Gender::Male,
       PartType::FacialHair,
       kHairColours,
       {{"Moustache", {{kHead, Shape::Box, {0.0f, 0.062f, HeadFront(m) - 0.002f}, {0.08f, 0.018f, 0.02f}}}}}},
      {"Stubble_u",
       Gender::Unisex,
       PartType::FacialHair,
       {{0.2f, 0.15f, 0.12f}, {0.45f, 0.45f, 0.45f}},
       {{"Stubble", {{kHead, Shape::Box, {0.0f, 0.02f, HeadFront(m) + 0.035f}, {0.15f, 0.07f, 0.06f}}}}}},
  };
}

// The index is the colour's place in the palette, so the first T-shirt colour becomes TShirt_m_0.
// Each colour gets its own material, since the colour is stored in it.
engine::MaterialPtr ClothMaterial(const std::string& partName, size_t index, const Color& colour) {
  auto material = std::make_shared<engine::Material>(partName + "_" + std::to_string(index));
  material->SetColor(colour);
  material->SetShader(game::ScannerShaders::SeeThroughClothProgram());  // the scanner looks through at the skin
  return material;
}

// Parts point at templates, and list points at parts. Holding both through unique_ptr keeps those
// addresses fixed when the vectors grow or the catalogue is moved. Templates come first so that
// they are destroyed after the parts that refer to them.
struct Catalogue {
  std::vector<std::unique_ptr<engine::Prefab>> templates;
  std::vector<std::unique_ptr<CharacterPart>> parts;
  std::vector<const CharacterPart*> list;
};

// Each copy: one child per mesh with its skinned renderer, then "Root", the part's own skeleton.
engine::Prefab PartTemplate(const PartDefinition& definition, engine::MaterialPtr firstMaterial) {
  // The meshes are built once, here, and not in the function below, so all copies of the template
  // share them and making a copy only creates objects and renderers.
  std::vector<std::pair<std::string, engine::MeshPtr>> meshes;
  for (const Mesh& mesh : definition.meshes) {
    meshes.emplace_back(mesh.name, BuildRigidSkin(std::string(definition.name) + "_" + mesh.name, mesh.pieces));
  }
  return {definition.name, [meshes = std::move(meshes), firstMaterial](engine::GameObject& copy) {
            engine::World& world = copy.world();
            std::vector<engine::GameObject*> holders;
            // The holders come first to keep the mesh children ahead of Root. Their renderers have
            // to wait for the second loop, because they need the bones that skeleton::Build
            // creates in between.
            for (const auto& mesh : meshes) holders.push_back(&world.CreateObject(mesh.first, &copy.transform()));
            const std::vector<engine::Transform*> bones = skeleton::Build(world, copy.transform());
            for (size_t m = 0; m < meshes.size(); ++m) {
              AddSkinnedMesh(*holders[m], meshes[m].second, bones, bones[kRoot], firstMaterial);
            }
          }};
}

Catalogue BuildCatalogue() {
  Catalogue catalogue;
  for (const PartDefinition& definition : Definitions()) {
    auto part = std::make_unique<CharacterPart>();
    part->gender = definition.gender;
    part->partType = definition.type;
    for (size_t c = 0; c < definition.colours.size(); ++c) {
      part->materials.push_back(ClothMaterial(definition.name, c, definition.colours[c]));
    }
    // The template's renderers start with the first colour; the other materials are reachable only
    // through the part. The materials must therefore be filled in before this line.
    catalogue.templates.push_back(std::make_unique<engine::Prefab>(PartTemplate(definition, part->materials.front())));
    part->meshPrefab = catalogue.templates.back().get();
    // The raw pointer has to be taken before the next line moves the part away and leaves the
    // local pointer null. The part itself does not change address.
    catalogue.list.push_back(part.get());
    catalogue.parts.push_back(std::move(part));
  }
  return catalogue;
}

}  // namespace

const std::vector<const game::CharacterPart*>& ClothingCatalogue() {
  static const Catalogue catalogue = BuildCatalogue();
  return catalogue.list;
}

}  // namespace content
