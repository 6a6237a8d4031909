#pragma once
// A survivor's hidden truth: its infection state, vital signs and the symptom decals shown on its body,
// drawn at random from weights and per-state tables, or pinned by a fixed configuration.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "game/SharedTypes.h"
#include "game/survivors/FixedNPCConfiguration.h"
#include "game/survivors/SymptomGroup.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class NPCSymptomSystem : public engine::Component {
 public:
  // Weights of the state draw.
  float notInfectedRatio = 0.2f;
  float quarantineRatio = 0.4f;
  float liquidationRatio = 0.4f;

  engine::MaterialPtr defaultSkinMaterial;
  engine::SkinnedMeshRenderer* defaultBody = nullptr;  // found among the children when not set
  engine::MaterialPtr instanceSkinMaterial;            // this survivor's own copy, made when it wakes

  engine::Color redSkinColor{1.0f, 0.6f, 0.6f, 1.0f};
  engine::Color paleSkinColor{0.9f, 0.8f, 0.7f, 1.0f};
  engine::Color greenSkinColor{0.6f, 1.0f, 0.6f, 1.0f};
  engine::Color defaultSkinColor{0.6f, 1.0f, 0.6f, 1.0f};  // templates set the real skin colour

  float bodyTemperature = 36.5f;  // degrees Celsius
  int heartRate = 80;             // beats per minute
  std::optional<FixedNPCConfiguration> fixedConfig;

  SymptomGroup herpes, bruises, redBruises, skinCuts, skinRash, necrosis, biteMarks, noseBleed, mouthBleed, eyePus,
      nosePus, freckles, redSkin, paleSkin, greenSkin;
  bool enableNotInfectedSymptom = false;
  SymptomGroup notInfectedSymptom;

  int maxRandomSymptoms = 4;
  std::vector<SymptomGroup*> facialSymptoms;  // filled with the four face groups when left empty

  InfectionState currentState = InfectionState::NotInfected;
  std::vector<engine::GameObject*> activeSymptoms;  // in the order switched on
  bool facialSymptomApplied = false;

  void Awake() override;

  void RandomizeNPC();
  void InitializeNPC(bool forceRandom);
  void SetAsTutorialNPC(InfectionState state, const std::vector<int>* symptomVariants, float temp, int hr);
  void ApplyFixedConfiguration();
  void ApplySymptomsBasedOnState();
  void ApplyAcceptableSymptoms();
  void ApplyQuarantineSymptoms();
  void ApplyLiquidationSymptoms();

  bool EnableRandomFromGroupCapped(SymptomGroup* group);
  void EnableSpecificVariant(SymptomGroup* group, int index);
  bool IsSymptomActive(const SymptomGroup* group) const;
  bool IsFacialSymptom(const SymptomGroup* group) const;
  void DisableAllSymptoms();
  void DisableSymptomGroup(SymptomGroup* group);

  void ApplyRedSkin();
  void ApplyPaleSkin();
  void ApplyGreenSkin();
  void ResetSkinColor();

  // In-place random permutation with the shared generator.
  template <class T>
  static void Shuffle(std::vector<T>& list);

  InfectionState GetInfectionState() const { return currentState; }
  float GetBodyTemperature() const { return bodyTemperature; }
  int GetHeartRate() const { return heartRate; }
  int GetAppliedSymptomCount() const { return static_cast<int>(activeSymptoms.size()); }

  // The fifteen groups in their fixed order (herpes first, green skin last).
  std::array<SymptomGroup*, 15> OrderedGroups();

 private:
  struct StateTable;
  void GenerateSymptoms(const StateTable& table);
  void TintSkin(const engine::Color& color);
  // A fixed tint: `applyTint` (its random variant) unless `group` has the variant `pinnedVariant`.
  void ApplyFixedTint(SymptomGroup& group, int pinnedVariant, void (NPCSymptomSystem::*applyTint)(),
                      const engine::Color& color);
  // The variant `index` of `group`, or null when the group, the index or the variant is missing.
  static engine::GameObject* VariantAt(const SymptomGroup* group, int index);
};

}  // namespace game

#include "engine/core/Random.h"

template <class T>
void game::NPCSymptomSystem::Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
}
