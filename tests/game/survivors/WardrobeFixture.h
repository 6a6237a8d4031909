#pragma once
// A small survivor and a hand-made clothing catalogue for the appearance tests: the survivor has a
// skinned body over the skeleton Root/Hips/Head; every part template holds its skinned meshes and its
// own copy of that skeleton under "Root", with extra bones where a test asks for names the body lacks.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/survivors/CharacterPart.h"
#include "game/survivors/NPCGenerator.h"

namespace testing_support {

// Root with Hips and Head below it, in a line 1 m apart; bones that are not one of these hang under
// Root. An empty name gives an empty entry.
inline std::vector<engine::Transform*> BuildTestSkeleton(engine::World& world, engine::Transform& parent,
                                                         const std::vector<std::string>& boneNames) {
  engine::GameObject& root = world.CreateObject("Root", &parent);
  engine::GameObject& hips = world.CreateObject("Hips", &root.transform());
  hips.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  engine::GameObject& head = world.CreateObject("Head", &hips.transform());
  head.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  std::vector<engine::Transform*> bones;
  for (const std::string& name : boneNames) {
    if (name.empty()) {
      bones.push_back(nullptr);
    } else if (engine::Transform* found =
                   name == "Root" ? &root.transform() : root.transform().Find(name == "Head" ? "Hips/Head" : name)) {
      bones.push_back(found);
    } else {
      bones.push_back(&world.CreateObject(name, &root.transform()).transform());
    }
  }
  return bones;
}

inline const std::vector<std::string> kBodyBones{"Root", "Hips", "Head"};

struct Wardrobe {
  struct Options {
    std::vector<std::string> bones = kBodyBones;
    int renderers = 1;
    int materials = 0;
    bool skeletonCopy = true;
  };

  const game::CharacterPart* Add(const std::string& name, game::Gender gender, game::CharacterPart::PartType type,
                                 Options options) {
    templates.push_back({name, [options](engine::GameObject& copy) {
                           std::vector<engine::GameObject*> holders;
                           for (int r = 0; r < options.renderers; ++r) {
                             holders.push_back(
                                 &copy.world().CreateObject("Mesh" + std::to_string(r), &copy.transform()));
                           }
                           if (!options.skeletonCopy) return;
                           const auto bones = BuildTestSkeleton(copy.world(), copy.transform(), options.bones);
                           for (engine::GameObject* holder : holders) {
                             auto& renderer = holder->AddComponent<engine::SkinnedMeshRenderer>();
                             renderer.SetSharedMesh(std::make_shared<engine::Mesh>(copy.name()));
                             renderer.SetBones(bones);
                             renderer.SetRootBone(bones.front());
                           }
                         }});
    game::CharacterPart part;
    part.gender = gender;
    part.partType = type;
    part.meshPrefab = &templates.back();
    for (int m = 0; m < options.materials; ++m) {
      part.materials.push_back(std::make_shared<engine::Material>(name + "_" + std::to_string(m)));
    }
    parts.push_back(std::move(part));
    catalogue.push_back(&parts.back());
    return &parts.back();
  }
  const game::CharacterPart* Add(const std::string& name, game::Gender gender, game::CharacterPart::PartType type) {
    return Add(name, gender, type, Options{});
  }

  std::deque<engine::Prefab> templates;
  std::deque<game::CharacterPart> parts;
  std::vector<const game::CharacterPart*> catalogue;
};

struct DressableSurvivor {
  DressableSurvivor(engine::World& world, game::Gender gender, const Wardrobe& wardrobe) {
    survivor = &world.CreateObject("Survivor");
    engine::GameObject& body = world.CreateObject("Body", &survivor->transform());
    bones = BuildTestSkeleton(world, survivor->transform(), kBodyBones);
    bodyRenderer = &body.AddComponent<engine::SkinnedMeshRenderer>();
    bodyRenderer->SetBones(bones);
    generator = &survivor->AddComponent<game::NPCGenerator>();
    generator->gender = gender;
    generator->rootBone = bones.front();
    generator->allParts = wardrobe.catalogue;
    generator->SetEnabled(false);  // tests dress it by hand; no start-up outfit
  }

  // The template names of the current outfit, in the order attached.
  std::vector<std::string> Outfit() const {
    std::vector<std::string> names;
    for (const auto& part : generator->_attachedParts) {
      if (part) names.push_back(part->name());
    }
    return names;
  }

  engine::GameObject* survivor = nullptr;
  engine::SkinnedMeshRenderer* bodyRenderer = nullptr;
  game::NPCGenerator* generator = nullptr;
  std::vector<engine::Transform*> bones;
};

}  // namespace testing_support
