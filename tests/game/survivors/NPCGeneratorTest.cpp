/*
 * Checks how a survivor is dressed from a catalogue of parts: which parts fit its gender, which
 * are chosen by random draws, and how a chosen part is attached and bound to the body's bones. A
 * test fills a wardrobe, makes a survivor that uses it, queues the draws and calls
 * GenerateClothing, then reads the names of the attached parts or their renderers. The draws are
 * used up strictly in order, so a rule that draws once too often or too seldom shifts the picks
 * that follow it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "tests/game/survivors/WardrobeFixture.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using game::Gender;
using PartType = game::CharacterPart::PartType;
using testing_support::DressableSurvivor;
using testing_support::Harness;
using testing_support::Wardrobe;
using Outfit = std::vector<std::string>;

TEST(Gender, a_part_fits_when_the_flags_meet) {
  struct Case {
    Gender part, wearer;
    bool fits;
  };
  // Unisex shares a flag with both Male and Female and so fits either way round, while None shares
  // a flag with nothing, not even Unisex.
  const Case cases[] = {
      {Gender::Male, Gender::Male, true},     {Gender::Male, Gender::Female, false},
      {Gender::Unisex, Gender::Male, true},   {Gender::Unisex, Gender::Female, true},
      {Gender::Female, Gender::Unisex, true}, {Gender::None, Gender::Unisex, false},
      {Gender::Unisex, Gender::None, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::GenderFits(c.part, c.wearer), c.fits)
        << static_cast<int>(c.part) << " on " << static_cast<int>(c.wearer);
  }
}

// Draws, in order: the hoodie roll (only when a hoodie fits), one pick per attached type, the hat roll
// (only without a hoodie and when a hat fits), the facial hair roll (men only, when one fits).
TEST(NPCGenerator, the_top_and_head_rules_follow_the_rolls_and_the_catalogue) {
  struct Case {
    const char* what;
    std::vector<PartType> catalogue;
    std::vector<double> draws;
    Outfit expected;
  };
  // The three catalogues differ in whether a hoodie or a hat can be had at all, because a roll is
  // made only when there is something to win by it.
  const std::vector<PartType> full{PartType::Shirt, PartType::Hoodie, PartType::Hat, PartType::HairDefault,
                                   PartType::HairUnderHat};
  const std::vector<PartType> noHoodie{PartType::Shirt, PartType::Hat, PartType::HairDefault, PartType::HairUnderHat};
  const std::vector<PartType> noHat{PartType::Shirt, PartType::Hoodie, PartType::HairDefault, PartType::HairUnderHat};
  // In the second case 0.5 refuses the hoodie, 0 picks the shirt, 0.49 grants the hat, and the
  // last two zeros pick the hat and the hair under it. In the first, 0.49 grants the hoodie, and
  // the hat comes with it without a roll of its own.
  const Case cases[] = {
      {"a hoodie brings a hat and no hair", full, {0.49, 0, 0}, {"Hoodie(Clone)", "Hat(Clone)"}},
      {"no hoodie, hat roll below a half", full, {0.5, 0, 0.49, 0, 0}, {"Shirt(Clone)", "Hat(Clone)", "Under(Clone)"}},
      {"no hoodie, hat roll of a half", full, {0.5, 0, 0.5, 0}, {"Shirt(Clone)", "Hair(Clone)"}},
      {"without hoodies the first roll is the hat's",
       noHoodie,
       {0, 0.1, 0, 0},
       {"Shirt(Clone)", "Hat(Clone)", "Under(Clone)"}},
      {"without hoodies and a high hat roll", noHoodie, {0, 0.9, 0}, {"Shirt(Clone)", "Hair(Clone)"}},
      {"a hoodie without hats leaves the head bare", noHat, {0.1, 0}, {"Hoodie(Clone)"}},
  };
  const std::map<PartType, const char*> names{{PartType::Shirt, "Shirt"},
                                              {PartType::Hoodie, "Hoodie"},
                                              {PartType::Hat, "Hat"},
                                              {PartType::HairDefault, "Hair"},
                                              {PartType::HairUnderHat, "Under"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness harness;
    Wardrobe wardrobe;
    // Parts are added in the catalogue's order, with one part per type, so a pick of 0 is the only
    // one possible and just the rolls decide the outfit.
    for (PartType type : c.catalogue) wardrobe.Add(names.at(type), Gender::Unisex, type);
    DressableSurvivor dressed(harness.world(), Gender::Female, wardrobe);
    for (double draw : c.draws) harness.QueueRandom({draw});
    harness.QueueRandom({0.25});  // left over: no draw beyond those listed
    dressed.generator->GenerateClothing();
    EXPECT_EQ(dressed.Outfit(), c.expected);
    // Exactly one value must remain. None left would mean an extra draw, and two or more would
    // mean that a listed draw was not made.
    EXPECT_EQ(harness.engine().random().queuedCount(), 1u);
  }
}

TEST(NPCGenerator, only_a_survivor_whose_gender_is_exactly_male_may_get_facial_hair) {
  struct Case {
    Gender wearer;
    double roll;
    bool beard;
  };
  // The roll has to be below 0.6, so 0.59 gives a beard and 0.6 does not. The Unisex wearer has
  // the lowest roll and still gets none: here the gender is compared for equality and not by
  // shared flags.
  const Case cases[] = {{Gender::Male, 0.59, true},
                        {Gender::Male, 0.6, false},
                        {Gender::Female, 0.0, false},
                        {Gender::Unisex, 0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wearer));
    Harness harness;
    Wardrobe wardrobe;
    wardrobe.Add("Shirt", Gender::Unisex, PartType::Shirt);
    wardrobe.Add("Beard", Gender::Unisex, PartType::FacialHair);
    DressableSurvivor dressed(harness.world(), c.wearer, wardrobe);
    // For a man the values are the shirt's pick, the roll for a beard and the beard's pick.
    harness.QueueRandom({0, c.roll, 0});
    dressed.generator->GenerateClothing();
    EXPECT_EQ(dressed.Outfit(), c.beard ? (Outfit{"Shirt(Clone)", "Beard(Clone)"}) : (Outfit{"Shirt(Clone)"}));
  }
}

TEST(NPCGenerator, parts_are_chosen_among_the_fitting_ones_and_every_fitting_backpack_type_is_worn) {
  Harness harness;
  Wardrobe wardrobe;
  wardrobe.Add("ShirtM", Gender::Male, PartType::Shirt);
  wardrobe.Add("ShirtF", Gender::Female, PartType::Shirt);
  wardrobe.Add("ShirtU", Gender::Unisex, PartType::Shirt);
  // A part of no gender fits nobody, so it must not count as a candidate, and a pick of 0 gives
  // the other pair.
  wardrobe.Add("PantsNone", Gender::None, PartType::Pants);
  wardrobe.Add("Pants", Gender::Female, PartType::Pants);
  wardrobe.Add("Shoes", Gender::Unisex, PartType::Shoes);
  wardrobe.Add("Backpack_u", Gender::Unisex, PartType::Backpack);
  DressableSurvivor dressed(harness.world(), Gender::Female, wardrobe);
  // Fitting shirts in catalogue order: ShirtF, ShirtU; a pick of 1 is the second.
  harness.QueueRandom({1, 0, 0, 0, 0});
  dressed.generator->GenerateClothing();
  EXPECT_EQ(dressed.Outfit(), (Outfit{"ShirtU(Clone)", "Pants(Clone)", "Shoes(Clone)", "Backpack_u(Clone)"}));

  // A survivor of no gender wears nothing, whatever the catalogue holds.
  DressableSurvivor nobody(harness.world(), Gender::None, wardrobe);
  // With no fitting part of any type there is nothing to attach, and the call ends quietly with an
  // empty outfit.
  nobody.generator->GenerateClothing();
  EXPECT_TRUE(nobody.Outfit().empty());
}

TEST(NPCGenerator, start_dresses_only_a_survivor_not_dressed_yet_and_clearing_destroys_the_outfit) {
  Harness harness;
  Wardrobe wardrobe;
  wardrobe.Add("Shirt", Gender::Unisex, PartType::Shirt);
  DressableSurvivor undressed(harness.world(), Gender::Male, wardrobe);
  DressableSurvivor dressed(harness.world(), Gender::Male, wardrobe);
  dressed.generator->GenerateClothing();  // as the line does when the pool hands a survivor out
  // The reference turns false once its object is destroyed, which lets the test follow this one
  // shirt to its end.
  const engine::Ref<engine::GameObject> first = dressed.generator->_attachedParts.front();
  EXPECT_EQ(&first->transform().parent()->gameObject(), dressed.survivor);

  // Both generators are switched on together, so the same frame starts them and the two survivors
  // differ only in being dressed already.
  undressed.generator->SetEnabled(true);
  dressed.generator->SetEnabled(true);
  harness.Step();
  ASSERT_EQ(undressed.Outfit(), (Outfit{"Shirt(Clone)"}));
  EXPECT_EQ(undressed.survivor->transform().childCount(), 3u);  // body, skeleton, the shirt
  ASSERT_TRUE(first);                                           // its start left the outfit alone
  // The same object is still first in the list, so the outfit was kept and not taken off and drawn
  // again.
  EXPECT_EQ(dressed.generator->_attachedParts.front().get(), first.get());
  EXPECT_EQ(dressed.survivor->transform().childCount(), 3u);

  dressed.generator->ClearAttachedParts();
  EXPECT_TRUE(dressed.generator->_attachedParts.empty());
  // The list is emptied at once, but the objects are destroyed at the end of the frame, so a step
  // is needed before the reference turns false and the child count falls back to body and
  // skeleton.
  harness.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(dressed.survivor->transform().childCount(), 2u);
}

TEST(NPCGenerator, a_missing_root_bone_or_template_is_logged_and_skipped) {
  Harness harness;
  Wardrobe wardrobe;
  wardrobe.Add("Shirt", Gender::Unisex, PartType::Shirt);
  // This template is there but has no skinned meshes, which is a different case from the part
  // below that has no template at all.
  wardrobe.Add("Empty", Gender::Unisex, PartType::Pants, {.skeletonCopy = false});
  game::CharacterPart noTemplate;
  noTemplate.gender = Gender::Unisex;
  noTemplate.partType = PartType::Shoes;
  // The catalogue holds a pointer to this local, so the part has to outlive the calls to
  // GenerateClothing that read the catalogue.
  wardrobe.catalogue.push_back(&noTemplate);

  DressableSurvivor unrooted(harness.world(), Gender::Male, wardrobe);
  // Without a root bone there is nothing to bind to, so the whole call stops there and attaches
  // nothing, not even the shirt.
  unrooted.generator->rootBone = nullptr;
  unrooted.generator->GenerateClothing();
  EXPECT_TRUE(harness.Logged(LogLevel::Error, "NPCGenerator: Root bone not assigned."));
  EXPECT_TRUE(unrooted.Outfit().empty());

  DressableSurvivor dressed(harness.world(), Gender::Male, wardrobe);
  // One bad part does not stop the rest: the part without a template is skipped with a warning,
  // and the others are still attached.
  dressed.generator->GenerateClothing();
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, "NPCGenerator: meshPrefab is null in CharacterPart."));
  EXPECT_TRUE(harness.Logged(LogLevel::Warning, "NPCGenerator: No SkinnedMeshRenderers found in prefab: Empty"));
  // The template without meshes stays attached, unbound.
  EXPECT_EQ(dressed.Outfit(), (Outfit{"Shirt(Clone)", "Empty(Clone)"}));
}

TEST(NPCGenerator, a_part_is_rebound_to_the_body_by_bone_name_with_unknown_bones_left_empty) {
  Harness harness;
  Wardrobe wardrobe;
  // Two of the four names exist on the body and two do not. Both renderers use the same four
  // names.
  wardrobe.Add("Coat", Gender::Unisex, PartType::Shirt, {.bones = {"Head", "Tail", "", "Hips"}, .renderers = 2});
  DressableSurvivor dressed(harness.world(), Gender::Male, wardrobe);
  dressed.generator->GenerateClothing();

  // One warning per unknown bone and per renderer.
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, "Bone 'Tail' not found in base character."), 2u);
  EXPECT_EQ(harness.LoggedCount(LogLevel::Warning, "Bone '' not found in base character."), 2u);
  engine::GameObject& coat = *dressed.generator->_attachedParts.front();
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  coat.GetComponentsInChildren(renderers, true);
  ASSERT_EQ(renderers.size(), 2u);
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    // Each bone keeps its slot: Head becomes the body's third bone, the two unknown names stay as
    // null, and Hips becomes the second bone. Leaving the nulls out would move Hips to the wrong
    // slot.
    EXPECT_EQ(renderer->bones(),
              (std::vector<engine::Transform*>{dressed.bones[2], nullptr, nullptr, dressed.bones[1]}));
    EXPECT_EQ(renderer->rootBone(), dressed.bones[0]);
  }
  // The part's own skeleton goes at the end of the frame; its meshes stay.
  ASSERT_NE(coat.transform().Find("Root"), nullptr);
  // The skeleton copy is still found before this step and gone after it. The two children left are
  // the part's meshes.
  harness.Step();
  EXPECT_EQ(coat.transform().Find("Root"), nullptr);
  EXPECT_EQ(coat.transform().childCount(), 2u);
}

TEST(NPCGenerator, each_renderer_of_a_part_picks_its_own_material) {
  Harness harness;
  Wardrobe wardrobe;
  const game::CharacterPart* coat =
      wardrobe.Add("Coat", Gender::Unisex, PartType::Shirt, {.renderers = 2, .materials = 3});
  DressableSurvivor dressed(harness.world(), Gender::Male, wardrobe);
  // The part's pick comes first. Then 2 gives the first renderer the third material and 1 gives
  // the second renderer the second one; a single pick shared by both would make them equal.
  harness.QueueRandom({0, 2, 1});  // the part, then one material per renderer
  dressed.generator->GenerateClothing();
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  dressed.generator->_attachedParts.front()->GetComponentsInChildren(renderers, true);
  ASSERT_EQ(renderers.size(), 2u);
  EXPECT_EQ(renderers[0]->sharedMaterial(), coat->materials[2]);
  EXPECT_EQ(renderers[1]->sharedMaterial(), coat->materials[1]);
}
