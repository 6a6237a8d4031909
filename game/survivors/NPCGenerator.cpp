/*
 * Builds a survivor's outfit by filtering the catalogue by gender, choosing a part for each slot
 * and hanging a copy of its prefab under the survivor. GenerateClothing reads the body's bones
 * once and hands them through AttachRandom to AttachCharacterPart, which points the copy's
 * renderers at those bones and records the copy in _attachedParts. ClearAttachedParts empties that
 * list, and FindBody reads it to tell clothes from body. GenerateClothing only adds parts, so a
 * caller changing an outfit clears the old one first.
 */
#include "game/survivors/NPCGenerator.h"

#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

namespace {

using PartType = CharacterPart::PartType;

// A roll succeeds when a draw falls below its chance. The hat chance is rolled only without a
// hoodie, so when hoodies and hats both fit, a hat is worn in 0.5 + 0.5 * 0.5 = 0.75 of the cases.
constexpr float kHoodieChance = 0.5f;
constexpr float kHatChance = 0.5f;
constexpr float kFacialHairChance = 0.6f;

// Bone name to bone over the base skeleton; of two bones with one name the first counts.
std::unordered_map<std::string_view, engine::Transform*> BonesByName(std::span<engine::Transform* const> bones) {
  // The keys view the name text instead of copying it, so the map is good only while the bones
  // exist and keep their names.
  std::unordered_map<std::string_view, engine::Transform*> byName;
  byName.reserve(bones.size());
  for (engine::Transform* bone : bones) {
    if (bone != nullptr) byName.emplace(bone->gameObject().name(), bone);
  }
  return byName;
}

}  // namespace

void NPCGenerator::Start() {
  // The line dresses a survivor as soon as the pool hands it out, before its first frame.
  if (dressed_) return;
  ClearAttachedParts();
  GenerateClothing();
}

// Changes the outfit whether or not the survivor was dressed before, unlike Start.
void NPCGenerator::Regenerate() {
  ClearAttachedParts();
  GenerateClothing();
}

void NPCGenerator::ClearAttachedParts() {
  for (const engine::Ref<engine::GameObject>& part : _attachedParts) {
    // A part that is already gone yields null and is skipped. A destroyed copy can stay among the
    // children for a while, which is why FindBody tests destroyRequested.
    if (engine::GameObject* object = part.get()) object->world().Destroy(*object);
  }
  _attachedParts.clear();
}

void NPCGenerator::GenerateClothing() {
  // Set before the root bone check, so a survivor without a root bone also counts as dressed and
  // Start does not try again.
  dressed_ = true;
  if (rootBone == nullptr) {
    engine::Log::Error("NPCGenerator: Root bone not assigned.");
    return;
  }
  engine::SkinnedMeshRenderer* body = FindBody();
  // With no body the list is empty: parts are still attached, but each of their bones is reported
  // as not found and left null.
  const std::vector<engine::Transform*> baseBones = body ? body->bones() : std::vector<engine::Transform*>{};

  std::vector<const CharacterPart*> fitting;
  for (const CharacterPart* part : allParts) {
    if (part != nullptr && GenderFits(part->gender, gender)) fitting.push_back(part);
  }

  // Top.
  const bool wearsHoodie = HasType(fitting, PartType::Hoodie) && engine::Random::value() < kHoodieChance;
  // The shirt is also the fallback when no hoodie fits; the roll is then not made at all.
  AttachRandom(fitting, wearsHoodie ? PartType::Hoodie : PartType::Shirt, baseBones);

  // Lower body and back, in the order of the part types.
  for (int t = 0; t < CharacterPart::kPartTypeCount; ++t) {
    const auto type = static_cast<PartType>(t);
    // These types have their own steps above and below. A new part type within kPartTypeCount is
    // attached here automatically unless it is added to this list.
    if (type == PartType::Shirt || type == PartType::Hat || type == PartType::HairDefault ||
        type == PartType::HairUnderHat || type == PartType::Hoodie || type == PartType::FacialHair) {
      continue;
    }
    AttachRandom(fitting, type, baseBones);
  }

  // Head: a hoodie always comes with a hat and no hair; otherwise a hat roll decides the hair cut.
  if (wearsHoodie) {
    // When no hat fits, AttachRandom adds nothing and the head stays bare, since the hair step
    // belongs to the other branch.
    AttachRandom(fitting, PartType::Hat, baseBones);
  } else {
    PartType hair = PartType::HairDefault;
    if (HasType(fitting, PartType::Hat) && engine::Random::value() < kHatChance) {
      AttachRandom(fitting, PartType::Hat, baseBones);
      hair = PartType::HairUnderHat;
    }
    AttachRandom(fitting, hair, baseBones);
  }

  // Facial hair, for men only (a Unisex wearer is not a man).
  if (gender == Gender::Male && HasType(fitting, PartType::FacialHair) && engine::Random::value() < kFacialHairChance) {
    AttachRandom(fitting, PartType::FacialHair, baseBones);
  }
}

void NPCGenerator::AttachCharacterPart(const CharacterPart* part, engine::Transform* parent,
                                       engine::Transform* targetRootBone,
                                       std::span<engine::Transform* const> baseCharacterBones) {
  if (part == nullptr || part->meshPrefab == nullptr) {
    engine::Log::Warning("NPCGenerator: meshPrefab is null in CharacterPart.");
    return;
  }
  engine::GameObject& copy = gameObject().world().Instantiate(*part->meshPrefab, parent);
  // Recorded before the renderer check can return, so ClearAttachedParts also removes a copy that
  // has no renderers.
  _attachedParts.emplace_back(copy);

  std::vector<engine::SkinnedMeshRenderer*> renderers;
  copy.GetComponentsInChildren(renderers, true);
  if (renderers.empty()) {
    engine::Log::Warning("NPCGenerator: No SkinnedMeshRenderers found in prefab: {}", part->meshPrefab->name);
    return;
  }

  const auto baseByName = BonesByName(baseCharacterBones);
  std::vector<engine::Transform*> rebound;
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    const size_t count = renderer->boneCount();
    // The vector is reused between renderers; refilling it with null keeps a bone of the previous
    // renderer out of an unmatched slot.
    rebound.assign(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
      const engine::Transform* own = renderer->bone(i);
      const std::string_view name = own ? std::string_view(own->gameObject().name()) : std::string_view();
      const auto found = own ? baseByName.find(name) : baseByName.end();
      if (found == baseByName.end()) {
        engine::Log::Warning("Bone '{}' not found in base character.", name);
        // The slot stays null instead of being left out: a mesh refers to its bones by index, and
        // a shorter list would shift all later bones.
        continue;
      }
      rebound[i] = found->second;
    }
    renderer->SetBones(rebound);
    renderer->SetRootBone(targetRootBone);
    if (!part->materials.empty()) {
      // Each renderer draws for itself, so two meshes of one part can get different materials. The
      // upper bound is left out: three materials give 0, 1 or 2.
      const int pick = engine::Random::Range(0, static_cast<int>(part->materials.size()));
      renderer->SetSharedMaterial(part->materials[static_cast<size_t>(pick)]);
    }
  }

  // The part's own copy of the skeleton is no longer used.
  if (engine::Transform* ownSkeleton = copy.transform().Find("Root");
      ownSkeleton != nullptr && ownSkeleton->parent() == &copy.transform()) {
    // The renderers hold the survivor's bones by now, so this must stay after the loop. The parent
    // test limits the removal to a direct child of the copy.
    copy.world().Destroy(ownSkeleton->gameObject());
  }
}

void NPCGenerator::AttachRandom(const std::vector<const CharacterPart*>& fitting, CharacterPart::PartType type,
                                std::span<engine::Transform* const> bones) {
  std::vector<const CharacterPart*> ofType;
  for (const CharacterPart* part : fitting) {
    if (part->partType == type) ofType.push_back(part);
  }
  if (ofType.empty()) return;
  // A part listed twice in the catalogue has twice the chance. The empty case has returned above,
  // so the index is valid.
  const int pick = engine::Random::Range(0, static_cast<int>(ofType.size()));
  AttachCharacterPart(ofType[static_cast<size_t>(pick)], &transform(), rootBone, bones);
}

bool NPCGenerator::HasType(const std::vector<const CharacterPart*>& fitting, CharacterPart::PartType type) {
  for (const CharacterPart* part : fitting) {
    if (part->partType == type) return true;
  }
  return false;
}

// Matches only the top object of a copy; that is enough for FindBody, which does not descend into
// a match.
bool NPCGenerator::IsAttachedPart(const engine::GameObject& object) const {
  for (const engine::Ref<engine::GameObject>& part : _attachedParts) {
    if (part.get() == &object) return true;
  }
  return false;
}

// The survivor's own object is tested before its children. Returns null when no renderer is found.
engine::SkinnedMeshRenderer* NPCGenerator::FindBody() const {
  // Depth first in child order, as the body is searched for; old outfits on their way out and the
  // current outfit's copies are not the body.
  std::vector<const engine::GameObject*> pending{&gameObject()};
  while (!pending.empty()) {
    const engine::GameObject* object = pending.back();
    pending.pop_back();
    // Children are pushed only after this test, so skipping an object skips everything below it.
    if (object->destroyRequested() || IsAttachedPart(*object)) continue;
    if (auto* renderer = object->GetComponent<engine::SkinnedMeshRenderer>()) return renderer;
    const auto& children = object->transform().children();
    // Pushed last to first because the stack hands out the newest entry: for children A and B, A
    // is popped first and searched fully before B.
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(&(*child)->gameObject());
  }
  return nullptr;
}

}  // namespace game
