#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/survivors/Clothing.h"
#include "content/survivors/SurvivorAnimation.h"
#include "content/survivors/SurvivorTemplates.h"
#include "content/survivors/SymptomDecals.h"
#include "content/world/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCGenerator.h"
#include "game/survivors/NPCMeta.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using game::CharacterPart;
using game::SymptomSide;
using PartType = CharacterPart::PartType;
using testing_support::Harness;

namespace {

const engine::Prefab* const kTemplates[] = {&content::MaleSurvivorPrefab(), &content::FemaleSurvivorPrefab()};

std::map<std::string, PartType> TypesByCopyName() {
  std::map<std::string, PartType> types;
  for (const CharacterPart* part : content::ClothingCatalogue())
    types[part->meshPrefab->name + "(Clone)"] = part->partType;
  return types;
}

engine::Transform* FindBelow(engine::Transform& from, const std::string& name) {
  for (engine::Transform* child : from.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

TEST(SurvivorTemplates, both_instantiate_and_run_without_warnings_with_every_part_wired) {
  Harness harness;
  engine::LogCapture::Clear();
  for (const engine::Prefab* prefab : kTemplates) {
    SCOPED_TRACE(prefab->name);
    engine::GameObject& survivor = harness.world().Instantiate(*prefab);
    EXPECT_EQ(survivor.name(), prefab->name + "(Clone)");
    EXPECT_TRUE(survivor.CompareTag("NPC"));
    EXPECT_EQ(survivor.layer(), content::GameLayers::kNPC);
    EXPECT_NE(survivor.GetComponent<engine::Collider>(), nullptr);
    auto* meta = survivor.GetComponent<game::NPCMeta>();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->npcType, prefab == kTemplates[0] ? game::NPCType::Male : game::NPCType::Female);
    auto* controller = survivor.GetComponent<game::NPCController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->animator, nullptr);
    EXPECT_NE(controller->agent, nullptr);

    auto* generator = survivor.GetComponent<game::NPCGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->gender, prefab == kTemplates[0] ? game::Gender::Male : game::Gender::Female);
    EXPECT_EQ(generator->rootBone, survivor.transform().Find("Root"));

    auto* symptoms = survivor.GetComponent<game::NPCSymptomSystem>();
    ASSERT_NE(symptoms, nullptr);
    ASSERT_NE(symptoms->instanceSkinMaterial, nullptr);
    EXPECT_EQ(symptoms->defaultBody->sharedMaterial(), symptoms->instanceSkinMaterial);
    EXPECT_EQ(symptoms->instanceSkinMaterial->color(), symptoms->defaultSkinColor);
    auto* heart = survivor.GetComponent<game::HeartController>();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->npcSymptoms, symptoms);
    EXPECT_TRUE(heart->Heart && heart->Forehead && heart->HeartAnim);
    EXPECT_FALSE(heart->Heart->activeSelf());
    EXPECT_NE(survivor.transform().Find("Voice"), nullptr);
  }
  harness.Step(30);
  for (const engine::LogLine& line : engine::LogCapture::Lines()) {
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  }
}

TEST(SurvivorTemplates, the_animator_offers_the_walk_flag_the_idle_blend_and_idles_of_different_lengths) {
  const auto controller = content::SurvivorAnimatorController();
  EXPECT_GE(controller->ParameterIndex("IsWalking"), 0);
  EXPECT_GE(controller->ParameterIndex("IdleIndex"), 0);
  EXPECT_GE(controller->StateIndex(0, "IdleBlend"), 0);
  std::map<std::string, float> lengths;
  for (const engine::ClipPtr& clip : controller->animationClips()) lengths[clip->name()] = clip->length();
  ASSERT_TRUE(lengths.count("Idle_0") && lengths.count("Idle_1") && lengths.count("Idle_2") && lengths.count("Walk"));
  EXPECT_EQ((std::set<float>{lengths["Idle_0"], lengths["Idle_1"], lengths["Idle_2"]}).size(), 3u);
}

TEST(SurvivorTemplates, every_symptom_group_has_recordable_decals_on_the_side_they_claim) {
  Harness harness;
  for (const engine::Prefab* prefab : kTemplates) {
    SCOPED_TRACE(prefab->name);
    engine::GameObject& survivor = harness.world().Instantiate(*prefab);
    auto& symptoms = *survivor.GetComponent<game::NPCSymptomSystem>();
    std::vector<game::SymptomGroup*> groups;
    for (game::SymptomGroup* group : symptoms.OrderedGroups()) groups.push_back(group);
    groups.push_back(&symptoms.notInfectedSymptom);
    std::set<int> ids;
    std::set<SymptomSide> sidesSeen;
    for (game::SymptomGroup* group : groups) {
      SCOPED_TRACE(group->name);
      ASSERT_FALSE(group->name.empty());
      ASSERT_GE(group->decalVariants.size(), 2u);
      const game::SymptomData* data = nullptr;
      for (engine::GameObject* decal : group->decalVariants) {
        ASSERT_NE(decal, nullptr);
        EXPECT_FALSE(decal->activeSelf());
        auto* marker = decal->GetComponent<game::SymptomDecal>();
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(marker->data, nullptr);
        EXPECT_TRUE(data == nullptr || data == marker->data);  // one kind of symptom per group
        data = marker->data;
        EXPECT_FALSE(data->symptomName.empty());
        EXPECT_NE(decal->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(decal->layer(), content::GameLayers::kSymptom);
        // The decal lies out from its bone towards the side it claims, in the survivor's own frame.
        const engine::Vector3 out = survivor.transform().InverseTransformPoint(decal->transform().position()) -
                                    survivor.transform().InverseTransformPoint(decal->transform().parent()->position());
        EXPECT_GT(glm::dot(out, content::SideNormal(marker->side)), 0.02f);
        sidesSeen.insert(marker->side);
      }
      ids.insert(data->symptomID);
    }
    EXPECT_EQ(ids.size(), groups.size());
    EXPECT_EQ(sidesSeen.size(), 4u);
    for (engine::GameObject* decal : symptoms.noseBleed.decalVariants) {
      EXPECT_EQ(decal->GetComponent<game::SymptomDecal>()->side, SymptomSide::Front);
    }
  }
}

TEST(SurvivorTemplates, left_and_right_decals_sit_on_the_half_of_the_body_with_that_hand) {
  Harness harness;
  for (const engine::Prefab* prefab : kTemplates) {
    SCOPED_TRACE(prefab->name);
    engine::GameObject& survivor = harness.world().Instantiate(*prefab);
    const auto inBody = [&](const engine::Transform& t) {
      return survivor.transform().InverseTransformPoint(t.position());
    };
    const engine::Vector3 towardsRight =
        inBody(*FindBelow(survivor.transform(), "RightHand")) - inBody(*FindBelow(survivor.transform(), "LeftHand"));
    int sideDecals = 0;
    for (game::SymptomGroup* group : survivor.GetComponent<game::NPCSymptomSystem>()->OrderedGroups()) {
      for (engine::GameObject* decal : group->decalVariants) {
        const SymptomSide side = decal->GetComponent<game::SymptomDecal>()->side;
        if (side != SymptomSide::Left && side != SymptomSide::Right) continue;
        SCOPED_TRACE(decal->name());
        const float across = glm::dot(inBody(decal->transform()), towardsRight);
        EXPECT_GT(side == SymptomSide::Right ? across : -across, 0.0f);
        ++sideDecals;
      }
    }
    EXPECT_GT(sideDecals, 20);
  }
}

TEST(SurvivorTemplates, the_catalogue_offers_every_slot_to_both_genders_in_several_colours) {
  const auto& catalogue = content::ClothingCatalogue();
  std::set<std::string> names;
  for (int t = 0; t < CharacterPart::kPartTypeCount; ++t) {
    SCOPED_TRACE(t);
    bool male = false, female = false;
    for (const CharacterPart* part : catalogue) {
      if (static_cast<int>(part->partType) != t) continue;
      male = male || game::GenderFits(part->gender, game::Gender::Male);
      female = female || game::GenderFits(part->gender, game::Gender::Female);
    }
    EXPECT_TRUE(male && female);
  }
  for (const CharacterPart* part : catalogue) {
    ASSERT_NE(part->meshPrefab, nullptr);
    EXPECT_GE(part->materials.size(), 2u) << part->meshPrefab->name;
    names.insert(part->meshPrefab->name);
    if (part->partType == PartType::Backpack) {
      EXPECT_EQ(part->meshPrefab->name, "Backpack_u");
    }
  }
  EXPECT_EQ(names.size(), catalogue.size());
}

TEST(SurvivorTemplates, a_dressed_survivor_wears_clothes_skinned_to_its_own_bones) {
  Harness harness;
  const auto types = TypesByCopyName();
  for (const engine::Prefab* prefab : kTemplates) {
    SCOPED_TRACE(prefab->name);
    engine::GameObject& survivor = harness.world().Instantiate(*prefab);
    harness.Step();  // the generator's start dresses it
    auto& generator = *survivor.GetComponent<game::NPCGenerator>();
    generator.Regenerate();
    harness.Step();  // the old outfit and the parts' own skeletons go
    engine::Transform& root = *survivor.transform().Find("Root");

    std::set<PartType> worn;
    engine::SkinnedMeshRenderer* top = nullptr;
    for (const auto& copy : generator._attachedParts) {
      ASSERT_TRUE(copy);
      const PartType type = types.at(copy->name());
      worn.insert(type);
      EXPECT_EQ(copy->transform().Find("Root"), nullptr);
      std::vector<engine::SkinnedMeshRenderer*> renderers;
      copy->GetComponentsInChildren(renderers, true);
      ASSERT_FALSE(renderers.empty());
      for (engine::SkinnedMeshRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->rootBone(), &root);
        for (engine::Transform* bone : renderer->bones()) {
          ASSERT_NE(bone, nullptr);
          EXPECT_TRUE(bone == &root || bone->IsChildOf(root));
        }
        if (type == PartType::Shirt || type == PartType::Hoodie) top = top ? top : renderer;
      }
    }
    EXPECT_TRUE(worn.count(PartType::Shirt) + worn.count(PartType::Hoodie) == 1);
    EXPECT_TRUE(worn.count(PartType::Pants) && worn.count(PartType::Shoes) && worn.count(PartType::Backpack));
    EXPECT_NE(FindBelow(survivor.transform(), "Backpack_u(Clone)"), nullptr);

    // Raising the survivor's chest raises the top's skin with it.
    ASSERT_NE(top, nullptr);
    std::vector<engine::Matrix4> before, after;
    top->ComputeSkinMatrices(before);
    engine::Transform& chest = *FindBelow(root, "Chest");
    chest.SetLocalPosition(chest.localPosition() + engine::Vector3(0.0f, 0.1f, 0.0f));
    top->ComputeSkinMatrices(after);
    const std::vector<engine::Transform*> topBones = top->bones();
    const auto chestIndex = static_cast<size_t>(std::find(topBones.begin(), topBones.end(), &chest) - topBones.begin());
    ASSERT_LT(chestIndex, after.size());
    EXPECT_NEAR(after[chestIndex][3].y - before[chestIndex][3].y, 0.1f, 1e-4f);
  }
}

TEST(SurvivorTemplates, survivors_dressed_one_after_another_wear_different_outfits) {
  Harness harness(777);
  engine::GameObject& survivor = harness.world().Instantiate(content::FemaleSurvivorPrefab());
  harness.Step();
  auto& generator = *survivor.GetComponent<game::NPCGenerator>();
  std::set<std::string> outfits;
  for (int dressing = 0; dressing < 6; ++dressing) {
    generator.Regenerate();
    std::string outfit;
    for (const auto& copy : generator._attachedParts) {
      std::vector<engine::SkinnedMeshRenderer*> renderers;
      copy->GetComponentsInChildren(renderers, true);
      outfit += copy->name() + ":" + renderers.front()->sharedMaterial()->name() + " ";
    }
    outfits.insert(outfit);
    harness.Step();
  }
  EXPECT_GE(outfits.size(), 5u);
}
