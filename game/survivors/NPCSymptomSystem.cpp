/*
 * Gives a survivor an infection state and makes its body show it through decals, skin tint,
 * temperature and heart rate. RandomizeNPC draws the state by ratio, and the state's table then
 * drives GenerateSymptoms; InitializeNPC can take ApplyFixedConfiguration instead, which shows
 * pinned values. Both routes first hide all decals and reset the tint, because a pooled survivor
 * still carries its last look. activeSymptoms lists the decals shown and is what the cap on random
 * symptoms counts. Awake comes first, as it makes the material that the tints write to.
 */
#include "game/survivors/NPCSymptomSystem.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/survivors/SymptomDecal.h"

namespace game {

using GroupField = SymptomGroup NPCSymptomSystem::*;

// One state's row: vital sign ranges, the face and body pools (a group may stand twice), the tint.
struct NPCSymptomSystem::StateTable {
  float temperatureMin, temperatureMax;  // random float in [min, max]
  // As the maximum is left out, the three tables give 60 to 119, 120 to 179 and 180 to 199. The
  // temperature ranges do not overlap either, so each vital sign alone tells the states apart.
  int heartRateMin, heartRateMax;        // random integer in [min, max)
  // Pools hold member pointers, so one static table serves all survivors; GenerateSymptoms
  // resolves them against its own object. The lists do not own their elements, so a table has to
  // be initialised in place, as the static ones are.
  std::initializer_list<GroupField> facePool;
  std::initializer_list<GroupField> bodyPool;
  GroupField tintGroup;
  engine::Color NPCSymptomSystem::*tintColor;
};

namespace {

constexpr float kFaceRollChance = 0.3f;

void ShowDecal(engine::GameObject& decal, bool shown) {
  decal.SetActive(shown);
  if (!shown) {
    // A pooled survivor comes back with new symptoms; each must be recordable again.
    if (auto* symptom = decal.GetComponent<SymptomDecal>()) symptom->isScanned = false;
  }
}

}  // namespace

void NPCSymptomSystem::Awake() {
  // Set up when the survivor is created, so the first draw (made as soon as the pool hands it out)
  // keeps its symptoms.
  if (!defaultBody) defaultBody = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  // Both failure exits leave instanceSkinMaterial unset. Disabling the component does not stop
  // direct calls to its methods, so the tinting code tests the material for null.
  if (!defaultBody) {
    engine::Log::Error("{}: No SkinnedMeshRenderer assigned or found!", gameObject().name());
    SetEnabled(false);
    return;
  }
  if (!defaultSkinMaterial) {
    engine::Log::Error("{}: Default Skin Material is not assigned!", gameObject().name());
    SetEnabled(false);
    return;
  }
  // A copy for this survivor alone; tinting the shared default would recolour everyone who wears
  // it.
  instanceSkinMaterial = std::make_shared<engine::Material>(*defaultSkinMaterial);
  defaultBody->SetMaterial(instanceSkinMaterial);
  DisableAllSymptoms();
  // Used only when no list was set up. Freckles stand in two face pools but not here, so by
  // default they do not set the facial lock.
  if (facialSymptoms.empty()) facialSymptoms = {&mouthBleed, &noseBleed, &eyePus, &nosePus};
}

// This order is a contract: SetAsTutorialNPC reads its list by it and ApplyFixedConfiguration
// pairs its variants with it by index. Index 0 is herpes, 7 nose bleed and 14 green skin; a change
// here must be made in all three places.
std::array<SymptomGroup*, 15> NPCSymptomSystem::OrderedGroups() {
  return {&herpes,     &bruises, &redBruises, &skinCuts, &skinRash, &necrosis, &biteMarks, &noseBleed,
          &mouthBleed, &eyePus,  &nosePus,    &freckles, &redSkin,  &paleSkin, &greenSkin};
}

void NPCSymptomSystem::RandomizeNPC() {
  // The ratios are weights and need not add up to 1. With 6, 3 and 1 the total is 10, and a draw
  // of 7 fails the first test but is below 6 + 3, giving Quarantine. With all three at zero both
  // tests fail and the state is Liquidation.
  const float total = notInfectedRatio + quarantineRatio + liquidationRatio;
  const float r = total > 0.0f ? engine::Random::Range(0.0f, total) : engine::Random::Range(0.0f, 1.0f);
  // Strict comparisons: a draw on a boundary falls to the later state.
  if (r < notInfectedRatio) {
    currentState = InfectionState::NotInfected;
  } else if (r < notInfectedRatio + quarantineRatio) {
    currentState = InfectionState::Quarantine;
  } else {
    currentState = InfectionState::Liquidation;
  }
  ApplySymptomsBasedOnState();
  // A fallback for a survivor whose tables showed nothing. The cap still applies, so a
  // maxRandomSymptoms of 0 keeps it bare.
  if (enableNotInfectedSymptom && currentState == InfectionState::NotInfected && activeSymptoms.empty()) {
    EnableRandomFromGroupCapped(&notInfectedSymptom);
  }
}

// The fixed configuration counts only through this call. RandomizeNPC ignores it, so a caller that
// goes there directly gets a random survivor even after SetAsTutorialNPC.
void NPCSymptomSystem::InitializeNPC(bool forceRandom) {
  if (!forceRandom && fixedConfig && fixedConfig->useFixedConfiguration) {
    ApplyFixedConfiguration();
  } else {
    RandomizeNPC();
  }
}

void NPCSymptomSystem::SetAsTutorialNPC(InfectionState state, const std::vector<int>* symptomVariants, float temp,
                                        int hr) {
  // An existing configuration is updated in place: fields not assigned below, such as
  // fixedRedSkin, keep their values.
  if (!fixedConfig) fixedConfig.emplace();
  fixedConfig->fixedInfectionState = state;
  fixedConfig->fixedBodyTemperature = temp;
  fixedConfig->useFixedConfiguration = true;
  fixedConfig->fixedHeartRate = hr;
  // Entries beyond the fifteenth are ignored, and a null list keeps the earlier variants without a
  // warning. An index outside its group, such as -1, shows nothing for that group.
  if (symptomVariants && symptomVariants->size() >= 15) {
    const auto& v = *symptomVariants;
    FixedNPCConfiguration& c = *fixedConfig;
    c.fixedHerpesVariant = v[0];
    c.fixedBruisesVariant = v[1];
    c.fixedRedBruisesVariant = v[2];
    c.fixedSkinCutsVariant = v[3];
    c.fixedSkinRashVariant = v[4];
    c.fixedNecrosisVariant = v[5];
    c.fixedBiteMarksVariant = v[6];
    c.fixedNoseBleedVariant = v[7];
    c.fixedMouthBleedVariant = v[8];
    c.fixedEyePusVariant = v[9];
    c.fixedNosePusVariant = v[10];
    c.fixedFrecklesVariant = v[11];
    c.fixedRedSkinVariant = v[12];
    c.fixedPaleSkinVariant = v[13];
    c.fixedGreenSkinVariant = v[14];
  } else if (symptomVariants) {
    engine::Log::Warning(
        "[NPCSymptomSystem] {}: the tutorial's symptom list holds {} variants, not 15; its variants are left as "
        "they were.",
        gameObject().name(), symptomVariants->size());
  }
  InitializeNPC(false);
}

void NPCSymptomSystem::ApplyFixedTint(SymptomGroup& group, int pinnedVariant, void (NPCSymptomSystem::*applyTint)(),
                                      const engine::Color& color) {
  // The pinned variant is shown with the other pinned ones; a random one beside it would be a second
  // decal of the same tint, or the same decal counted twice.
  if (VariantAt(&group, pinnedVariant)) {
    TintSkin(color);
  } else {
    (this->*applyTint)();
  }
}

void NPCSymptomSystem::ApplyFixedConfiguration() {
  if (!fixedConfig) {
    engine::Log::Error("{}: NPCSymptomSystem has no fixed configuration to apply.", gameObject().name());
    return;
  }
  DisableAllSymptoms();
  ResetSkinColor();
  const FixedNPCConfiguration& c = *fixedConfig;
  currentState = c.fixedInfectionState;
  bodyTemperature = c.fixedBodyTemperature;
  heartRate = c.fixedHeartRate;

  // A tint needs both its flag and the matching state, so at most one of the three applies. The
  // pinned decals shown further down depend on their variant index alone, not on the state.
  if (currentState == InfectionState::NotInfected && c.fixedRedSkin) {
    ApplyFixedTint(redSkin, c.fixedRedSkinVariant, &NPCSymptomSystem::ApplyRedSkin, redSkinColor);
  }
  if (currentState == InfectionState::Quarantine && c.fixedPaleSkin) {
    ApplyFixedTint(paleSkin, c.fixedPaleSkinVariant, &NPCSymptomSystem::ApplyPaleSkin, paleSkinColor);
  }
  if (currentState == InfectionState::Liquidation && c.fixedGreenSkin) {
    ApplyFixedTint(greenSkin, c.fixedGreenSkinVariant, &NPCSymptomSystem::ApplyGreenSkin, greenSkinColor);
  }

  const std::array<int, 15> variants = {c.fixedHerpesVariant,    c.fixedBruisesVariant,   c.fixedRedBruisesVariant,
                                        c.fixedSkinCutsVariant,  c.fixedSkinRashVariant,  c.fixedNecrosisVariant,
                                        c.fixedBiteMarksVariant, c.fixedNoseBleedVariant, c.fixedMouthBleedVariant,
                                        c.fixedEyePusVariant,    c.fixedNosePusVariant,   c.fixedFrecklesVariant,
                                        c.fixedRedSkinVariant,   c.fixedPaleSkinVariant,  c.fixedGreenSkinVariant};
  const auto groups = OrderedGroups();
  // Comes after the tints because a random tint decal must pass the cap, which pinned decals would
  // already have filled: with a cap of 3 and three pinned decals there would be no room left for
  // it.
  for (size_t i = 0; i < groups.size(); ++i) EnableSpecificVariant(groups[i], variants[i]);
}

void NPCSymptomSystem::ApplySymptomsBasedOnState() {
  // The clearing must come before the draw: EnableRandomFromGroupCapped refuses once
  // activeSymptoms is full or the facial lock is set, so leftovers of the last look would block
  // new symptoms.
  DisableAllSymptoms();
  ResetSkinColor();
  facialSymptomApplied = false;
  switch (currentState) {
    case InfectionState::NotInfected:
      ApplyAcceptableSymptoms();
      break;
    case InfectionState::Quarantine:
      ApplyQuarantineSymptoms();
      break;
    case InfectionState::Liquidation:
      ApplyLiquidationSymptoms();
      break;
  }
}

void NPCSymptomSystem::ApplyAcceptableSymptoms() {
  // Built on the first call and shared by all survivors. Nose bleed fills two of the three face
  // places, so an even shuffle puts it first twice as often as freckles.
  static const StateTable table{
      36.0f,
      37.0f,
      60,
      120,
      {&NPCSymptomSystem::noseBleed, &NPCSymptomSystem::freckles, &NPCSymptomSystem::noseBleed},
      {&NPCSymptomSystem::redSkin, &NPCSymptomSystem::herpes, &NPCSymptomSystem::bruises, &NPCSymptomSystem::herpes,
       &NPCSymptomSystem::bruises},
      &NPCSymptomSystem::redSkin,
      &NPCSymptomSystem::redSkinColor};
  GenerateSymptoms(table);
}

void NPCSymptomSystem::ApplyQuarantineSymptoms() {
  // Red bruises and skin cuts stand twice, which makes them likelier than pale skin and lets one
  // survivor show two different variants of either.
  static const StateTable table{
      37.1f,
      41.0f,
      120,
      180,
      {&NPCSymptomSystem::mouthBleed, &NPCSymptomSystem::freckles, &NPCSymptomSystem::mouthBleed},
      {&NPCSymptomSystem::paleSkin, &NPCSymptomSystem::redBruises, &NPCSymptomSystem::skinCuts,
       &NPCSymptomSystem::redBruises, &NPCSymptomSystem::skinCuts},
      &NPCSymptomSystem::paleSkin,
      &NPCSymptomSystem::paleSkinColor};
  GenerateSymptoms(table);
}

void NPCSymptomSystem::ApplyLiquidationSymptoms() {
  // Bite marks fill three of the seven body places, so they are the likeliest to be tried early;
  // green skin and necrosis stand once.
  static const StateTable table{41.1f,
                                45.0f,
                                180,
                                200,
                                {&NPCSymptomSystem::eyePus, &NPCSymptomSystem::nosePus},
                                {&NPCSymptomSystem::biteMarks, &NPCSymptomSystem::greenSkin,
                                 &NPCSymptomSystem::skinRash, &NPCSymptomSystem::necrosis, &NPCSymptomSystem::biteMarks,
                                 &NPCSymptomSystem::skinRash, &NPCSymptomSystem::biteMarks},
                                &NPCSymptomSystem::greenSkin,
                                &NPCSymptomSystem::greenSkinColor};
  GenerateSymptoms(table);
}

// Tries the shuffled groups in turn until the cap is reached. With a cap of 3, a successful face
// roll leaves room for two body symptoms. The caller must have cleared activeSymptoms, since count
// starts at zero beside it.
void NPCSymptomSystem::GenerateSymptoms(const StateTable& table) {
  bodyTemperature = engine::Random::Range(table.temperatureMin, table.temperatureMax);
  heartRate = engine::Random::Range(table.heartRateMin, table.heartRateMax);

  std::vector<SymptomGroup*> facePool;
  std::vector<SymptomGroup*> bodyPool;
  facePool.reserve(table.facePool.size());
  bodyPool.reserve(table.bodyPool.size());
  for (GroupField field : table.facePool) facePool.push_back(&(this->*field));
  for (GroupField field : table.bodyPool) bodyPool.push_back(&(this->*field));
  Shuffle(facePool);
  Shuffle(bodyPool);

  int count = 0;
  if (engine::Random::value() < kFaceRollChance) {
    for (SymptomGroup* group : facePool) {
      // The first face group that shows something ends the loop, so the face pool gives at most
      // one symptom; a group that fails passes the chance to the next.
      if (EnableRandomFromGroupCapped(group)) {
        count = 1;
        break;
      }
    }
  }
  for (SymptomGroup* group : bodyPool) {
    if (count >= maxRandomSymptoms) break;
    // A failed attempt is not counted, so a group with no usable variant does not use up a place.
    // The survivor may end below the cap when the pool runs out.
    if (EnableRandomFromGroupCapped(group)) ++count;
  }

  // The tint follows the decal: skin is coloured only if the body pool really showed a variant of
  // the tint group.
  if (IsSymptomActive(&(this->*table.tintGroup)) && instanceSkinMaterial) {
    instanceSkinMaterial->SetColor(this->*table.tintColor);
  }
}

// Returns true only when a new decal was switched on, which is what the callers count.
bool NPCSymptomSystem::EnableRandomFromGroupCapped(SymptomGroup* group) {
  if (!group || group->decalVariants.empty()) return false;
  if (static_cast<int>(activeSymptoms.size()) >= maxRandomSymptoms) return false;
  const bool facial = IsFacialSymptom(group);
  if (facial && facialSymptomApplied) return false;

  const int index = engine::Random::Range(0, static_cast<int>(group->decalVariants.size()));
  engine::GameObject* variant = group->decalVariants[static_cast<size_t>(index)];
  // An empty slot ends the attempt without a second draw, so such slots lower the group's chance.
  if (!variant) return false;
  // A repeated pool entry that lands on a variant already shown adds nothing: every counted symptom
  // must be a distinct decal the scanner can record.
  if (std::find(activeSymptoms.begin(), activeSymptoms.end(), variant) != activeSymptoms.end()) return false;

  ShowDecal(*variant, true);
  activeSymptoms.push_back(variant);
  if (facial) {
    facialSymptomApplied = true;
    engine::Log::Info("[NPCSymptomSystem] Facial symptom '{}' applied. Locking further facial symptoms.", group->name);
  }
  return true;
}

// Turns every unusable index into null, negative ones included, so callers need no range check of
// their own.
engine::GameObject* NPCSymptomSystem::VariantAt(const SymptomGroup* group, int index) {
  if (!group || index < 0 || index >= static_cast<int>(group->decalVariants.size())) return nullptr;
  return group->decalVariants[static_cast<size_t>(index)];
}

// Neither the cap nor the facial lock is consulted, so a fixed configuration can show more decals
// than maxRandomSymptoms and several facial ones together.
void NPCSymptomSystem::EnableSpecificVariant(SymptomGroup* group, int index) {
  engine::GameObject* variant = VariantAt(group, index);
  if (!variant) return;
  ShowDecal(*variant, true);
  activeSymptoms.push_back(variant);
}

// Reads the decals' own active flags, not activeSymptoms.
bool NPCSymptomSystem::IsSymptomActive(const SymptomGroup* group) const {
  if (!group) return false;
  return std::any_of(group->decalVariants.begin(), group->decalVariants.end(),
                     [](const engine::GameObject* variant) { return variant && variant->activeSelf(); });
}

// A group matches by address or by name, so a list entry that is a separate group of the same name
// still counts. Unnamed groups match by address only; otherwise any two of them would be taken for
// the same.
bool NPCSymptomSystem::IsFacialSymptom(const SymptomGroup* group) const {
  if (!group) return false;
  return std::any_of(facialSymptoms.begin(), facialSymptoms.end(), [group](const SymptomGroup* facial) {
    if (facial == group) return true;
    return facial && !group->name.empty() && facial->name == group->name;
  });
}

// Leaves activeSymptoms as it is; the caller has to keep the list in step.
void NPCSymptomSystem::DisableSymptomGroup(SymptomGroup* group) {
  if (!group) return;
  for (engine::GameObject* variant : group->decalVariants) {
    if (variant) ShowDecal(*variant, false);
  }
}

void NPCSymptomSystem::DisableAllSymptoms() {
  for (SymptomGroup* group : OrderedGroups()) DisableSymptomGroup(group);
  DisableSymptomGroup(&notInfectedSymptom);
  activeSymptoms.clear();
}

void NPCSymptomSystem::TintSkin(const engine::Color& color) {
  if (instanceSkinMaterial) instanceSkinMaterial->SetColor(color);
}

// Hides the tint decals without taking them off activeSymptoms, so both callers run
// DisableAllSymptoms first; otherwise hidden decals would still count towards the cap.
void NPCSymptomSystem::ResetSkinColor() {
  TintSkin(defaultSkinColor);
  DisableSymptomGroup(&redSkin);
  DisableSymptomGroup(&paleSkin);
  DisableSymptomGroup(&greenSkin);
}

// The colour is set even if the cap or an empty group keeps the decal from showing, unlike in
// GenerateSymptoms. The pale and green versions work the same way.
void NPCSymptomSystem::ApplyRedSkin() {
  TintSkin(redSkinColor);
  EnableRandomFromGroupCapped(&redSkin);
}

void NPCSymptomSystem::ApplyPaleSkin() {
  TintSkin(paleSkinColor);
  EnableRandomFromGroupCapped(&paleSkin);
}

void NPCSymptomSystem::ApplyGreenSkin() {
  TintSkin(greenSkinColor);
  EnableRandomFromGroupCapped(&greenSkin);
}

}  // namespace game
