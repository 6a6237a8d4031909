/*
 * Creates one survivor in a world the caller owns and keeps pointers to it and its symptom system.
 * Between BeginBuild and EndBuild, each symptom group, with the not-infected one last, gets a
 * name, one SymptomData and its decal objects under the body. The decals point at SymptomData
 * owned by the fixture, so the fixture must live as long as they are used.
 */
#pragma once
// A survivor built the way content builds one: a skinned body with its skin material and every symptom
// group filled with decal variants, each carrying its SymptomDecal.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/survivors/SymptomDecal.h"

namespace testing_support {

struct SurvivorFixture {
  explicit SurvivorFixture(engine::World& world, int variantsPerGroup = 2,
                           const std::function<void(game::NPCSymptomSystem&)>& configure = {}) {
    world.BeginBuild();
    survivor = &world.CreateObject("Survivor");
    engine::GameObject& body = world.CreateObject("Body", &survivor->transform());
    body.AddComponent<engine::SkinnedMeshRenderer>();
    symptoms = &survivor->AddComponent<game::NPCSymptomSystem>();
    symptoms->defaultSkinMaterial = std::make_shared<engine::Material>("Skin");
    symptoms->defaultSkinColor = skinColor;
    const auto ordered = symptoms->OrderedGroups();
    std::vector<game::SymptomGroup*> groups(ordered.begin(), ordered.end());
    groups.push_back(&symptoms->notInfectedSymptom);
    const char* names[] = {"Herpes",    "Bruises",   "RedBruises", "SkinCuts", "SkinRash", "Necrosis",
                           "BiteMarks", "NoseBleed", "MouthBleed", "EyePus",   "NosePus",  "Freckles",
                           "RedSkin",   "PaleSkin",  "GreenSkin",  "Clean"};
    // Groups and names pair up by position, so names needs an entry for each group. With two
    // variants, group 0 gets Herpes_0 and Herpes_1, which share the SymptomData with id 0.
    for (size_t g = 0; g < groups.size(); ++g) {
      groups[g]->name = names[g];
      data.push_back(std::make_unique<game::SymptomData>(game::SymptomData{static_cast<int>(g), names[g]}));
      for (int v = 0; v < variantsPerGroup; ++v) {
        engine::GameObject& decal =
            world.CreateObject(std::string(names[g]) + "_" + std::to_string(v), &body.transform());
        decal.AddComponent<game::SymptomDecal>().data = data.back().get();
        groups[g]->decalVariants.push_back(&decal);
      }
    }
    // Runs after the groups are filled but before the build ends, so a test can change or empty
    // them.
    if (configure) configure(*symptoms);
    world.EndBuild();
  }

  engine::Material& skin() const { return *symptoms->instanceSkinMaterial; }

  static constexpr engine::Color skinColor{0.8f, 0.6f, 0.5f, 1.0f};
  engine::GameObject* survivor = nullptr;
  game::NPCSymptomSystem* symptoms = nullptr;
  // Held by unique_ptr so the addresses stored in the decals stay valid when the vector grows.
  std::vector<std::unique_ptr<game::SymptomData>> data;
};

}  // namespace testing_support
