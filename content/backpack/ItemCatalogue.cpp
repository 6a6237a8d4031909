/*
 * Holds the fixed tables of what can be found in a backpack. Each table is built on the first call
 * and lives until the program ends, so callers may keep references into it. An entry stores the
 * function that makes its mesh, not a mesh, so reading the tables builds no geometry. AddItems
 * walks both tables in order, and that order decides which atlas cell an icon gets and where a
 * food item lies.
 */
#include "content/backpack/ItemCatalogue.h"

#include "content/backpack/ItemMeshes.h"

namespace content {
namespace {

using engine::Color;
using Kind = IconShape::Kind;

// Takes the lower-left corner and the size, in fractions of the icon's cell.
IconShape Rect(float x, float y, float w, float h, Color c) { return {Kind::Rect, x, y, w, h, c}; }
// Takes the centre; the radius goes into the width field, where FillDisc reads it, and the height
// stays unused.
IconShape Disc(float x, float y, float r, Color c) { return {Kind::Disc, x, y, r, 0.0f, c}; }

// These colours are for the icons only. The meshes have their own set, with some of the same names
// but other values, so a change here does not recolour the object on the mat.
const Color kMetal{0.55f, 0.57f, 0.6f, 1.0f};
const Color kDark{0.25f, 0.26f, 0.28f, 1.0f};
const Color kBrown{0.55f, 0.35f, 0.18f, 1.0f};
const Color kOlive{0.42f, 0.52f, 0.25f, 1.0f};
const Color kRed{0.85f, 0.15f, 0.12f, 1.0f};
const Color kOrange{0.95f, 0.55f, 0.1f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const Color kGreen{0.25f, 0.65f, 0.25f, 1.0f};
const Color kBlue{0.2f, 0.4f, 0.85f, 1.0f};
const Color kSky{0.6f, 0.85f, 1.0f, 1.0f};
const Color kCrust{0.78f, 0.52f, 0.22f, 1.0f};
const Color kPurple{0.6f, 0.15f, 0.5f, 1.0f};
const Color kYellow{0.95f, 0.8f, 0.25f, 1.0f};

}  // namespace

const std::vector<ItemGroupLook>& RestrictedCategoryLooks() {
  // Shapes are painted in the order listed, later ones over earlier ones. The dynamite's dark
  // strap comes after the three sticks and runs from 0.22 to 0.78, so it crosses them all (0.25 to
  // 0.75) and stands out a little at both ends.
  static const std::vector<ItemGroupLook> looks{
      {"Weapons",
       {{"Pistol (9 mm, loaded)",
         ItemMeshes::Pistol,
         {Rect(0.15f, 0.55f, 0.7f, 0.16f, kMetal), Rect(0.18f, 0.22f, 0.18f, 0.38f, kBrown),
          Rect(0.36f, 0.42f, 0.12f, 0.06f, kMetal)}},
        {"Combat knife",
         ItemMeshes::Knife,
         {Rect(0.1f, 0.44f, 0.3f, 0.12f, kBrown), Rect(0.38f, 0.36f, 0.06f, 0.28f, kDark),
          Rect(0.44f, 0.46f, 0.46f, 0.09f, kMetal)}}}},
      {"Explosives",
       {{"Hand grenade",
         ItemMeshes::Grenade,
         {Disc(0.5f, 0.42f, 0.26f, kOlive), Rect(0.42f, 0.66f, 0.16f, 0.12f, kDark),
          Rect(0.58f, 0.55f, 0.08f, 0.26f, kDark)}},
        {"Dynamite bundle",
         ItemMeshes::Dynamite,
         {Rect(0.15f, 0.25f, 0.6f, 0.14f, kRed), Rect(0.15f, 0.43f, 0.6f, 0.14f, kRed),
          Rect(0.15f, 0.61f, 0.6f, 0.14f, kRed), Rect(0.4f, 0.22f, 0.1f, 0.56f, kDark),
          Rect(0.75f, 0.66f, 0.14f, 0.04f, kYellow)}}}},
      {"Drugs",
       {{"Unlabelled pills",
         ItemMeshes::PillBottle,
         {Rect(0.33f, 0.18f, 0.34f, 0.5f, kOrange), Rect(0.3f, 0.68f, 0.4f, 0.14f, kWhite),
          Rect(0.33f, 0.32f, 0.34f, 0.18f, kWhite)}},
        {"Used syringe",
         ItemMeshes::Syringe,
         {Rect(0.22f, 0.44f, 0.4f, 0.12f, kSky), Rect(0.62f, 0.48f, 0.26f, 0.04f, kMetal),
          Rect(0.16f, 0.38f, 0.06f, 0.24f, kWhite), Rect(0.06f, 0.47f, 0.1f, 0.06f, kWhite)}}}}};
  return looks;
}

const std::vector<ItemGroupLook>& FoodSetLooks() {
  // Keep a set to three items, one for each food place. Labels follow the same painting order: the
  // bean can's green band covers 0.32 to 0.68 of a tin drawn from 0.18 to 0.82, leaving 0.14 of
  // metal above and below.
  static const std::vector<ItemGroupLook> looks{
      {"Canned goods",
       {{"Baked beans",
         ItemMeshes::BeanCan,
         {Rect(0.28f, 0.18f, 0.44f, 0.64f, kMetal), Rect(0.28f, 0.32f, 0.44f, 0.36f, kGreen)}},
        {"Cola", ItemMeshes::SodaCan, {Rect(0.32f, 0.14f, 0.36f, 0.7f, kRed), Rect(0.36f, 0.8f, 0.28f, 0.06f, kMetal)}},
        {"Tinned tuna",
         ItemMeshes::TunaTin,
         {Rect(0.18f, 0.36f, 0.64f, 0.28f, kMetal), Rect(0.18f, 0.42f, 0.64f, 0.16f, kBlue)}}}},
      {"Fresh food",
       {{"Apple",
         ItemMeshes::Apple,
         {Disc(0.5f, 0.44f, 0.28f, kRed), Rect(0.48f, 0.7f, 0.05f, 0.12f, kBrown),
          Rect(0.53f, 0.74f, 0.14f, 0.06f, kGreen)}},
        {"Bread loaf", ItemMeshes::Bread, {Rect(0.14f, 0.3f, 0.72f, 0.26f, kCrust), Disc(0.5f, 0.56f, 0.2f, kCrust)}},
        {"Carrot",
         ItemMeshes::Carrot,
         {Rect(0.22f, 0.42f, 0.36f, 0.16f, kOrange), Rect(0.58f, 0.45f, 0.22f, 0.1f, kOrange),
          Rect(0.08f, 0.44f, 0.14f, 0.12f, kGreen)}}}},
      {"Snacks and water",
       {{"Chocolate bar",
         ItemMeshes::ChocolateBar,
         {Rect(0.12f, 0.36f, 0.76f, 0.28f, kPurple), Rect(0.6f, 0.36f, 0.28f, 0.28f, kBrown)}},
        {"Bottled water",
         ItemMeshes::WaterBottle,
         {Rect(0.12f, 0.38f, 0.62f, 0.24f, kSky), Rect(0.74f, 0.44f, 0.12f, 0.12f, kBlue)}},
        {"Biscuits",
         ItemMeshes::Biscuits,
         {Rect(0.16f, 0.28f, 0.68f, 0.44f, kYellow), Rect(0.34f, 0.38f, 0.32f, 0.24f, kCrust)}}}}};
  return looks;
}

}  // namespace content
