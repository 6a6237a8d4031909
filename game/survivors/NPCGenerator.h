#pragma once
// Dresses a survivor from a catalogue of clothing parts that fit its gender: a top (hoodie or shirt),
// trousers, shoes, a backpack when one fits, a hat with under-hat hair or uncovered hair, and for men
// possibly facial hair. Each chosen part's skinned meshes are copied under the survivor and rebound by
// bone name to the survivor's own skeleton, so the clothes follow the body's animation.
//
// The base skeleton is the bone list of the first skinned mesh renderer among the survivor's children
// (the body). Dressing runs when the survivor enters the line, never per frame.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "game/survivors/CharacterPart.h"
#include "game/survivors/Gender.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class NPCGenerator : public engine::Component {
 public:
  Gender gender = Gender::None;                // set per template
  engine::Transform* rootBone = nullptr;       // root of the survivor's skeleton; required
  std::vector<const CharacterPart*> allParts;  // the catalogue, in its authored order
  // The part copies of the current outfit; this component destroys them in ClearAttachedParts.
  std::vector<engine::Ref<engine::GameObject>> _attachedParts;

  // Dresses the survivor unless it was dressed before its start.
  void Start() override;

  void ClearAttachedParts();
  void GenerateClothing();
  void Regenerate();
  void AttachCharacterPart(const CharacterPart* part, engine::Transform* parent, engine::Transform* targetRootBone,
                           std::span<engine::Transform* const> baseCharacterBones);

 private:
  // The body: the first skinned mesh renderer below the survivor that is not part of an outfit.
  engine::SkinnedMeshRenderer* FindBody() const;
  bool IsAttachedPart(const engine::GameObject& object) const;
  // Attaches one of the fitting parts of `type`, picked uniformly; nothing when none fits.
  void AttachRandom(const std::vector<const CharacterPart*>& fitting, CharacterPart::PartType type,
                    std::span<engine::Transform* const> bones);
  static bool HasType(const std::vector<const CharacterPart*>& fitting, CharacterPart::PartType type);

  bool dressed_ = false;  // GenerateClothing has run; start then leaves the outfit as it is
};

}  // namespace game
