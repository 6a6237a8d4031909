/*
 * Checks how a survivor's truth is made: its infection state, vitals, symptom decals and skin
 * tint. The values come from weighted random draws or from a fixed configuration, and both paths
 * end in the same list of active symptoms. Random picks are limited by a cap and by a lock that
 * lets one facial symptom through, while fixed variants are not held back by the cap. Tests that
 * need a certain draw queue the random values first; the long loop instead checks rules that must
 * hold whatever is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/survivors/SurvivorFixture.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using game::InfectionState;
using game::NPCSymptomSystem;
using game::SymptomGroup;
using testing_support::Harness;
using testing_support::SurvivorFixture;

namespace {

// Counts what is visible in the groups themselves, independent of activeSymptoms, so the two can
// be checked against each other.
size_t ShownDecals(NPCSymptomSystem& symptoms) {
  size_t shown = 0;
  for (SymptomGroup* group : symptoms.OrderedGroups()) {
    for (auto* decal : group->decalVariants) shown += decal->activeSelf() ? 1 : 0;
  }
  return shown;
}

// Compares addresses of the survivor's own groups: these four share the facial lock.
bool IsFace(NPCSymptomSystem& s, const SymptomGroup* g) {
  return g == &s.mouthBleed || g == &s.noseBleed || g == &s.eyePus || g == &s.nosePus;
}

}  // namespace

TEST(NPCSymptomSystem, the_state_draw_follows_the_weights_with_boundaries_falling_to_the_later_state) {
  struct Case {
    float notInfected, quarantine, liquidation;
    double draw;
    InfectionState expected;
  };
  // Weights 0.2 and 0.4 put the boundaries at 0.2 and 0.6. A draw of 0.19 is NotInfected, 0.2
  // already Quarantine and 0.6 already Liquidation, which also takes 1.0 and the case where the
  // weights are all zero.
  const Case cases[] = {
      {0.2f, 0.4f, 0.4f, 0.19, InfectionState::NotInfected}, {0.2f, 0.4f, 0.4f, 0.2, InfectionState::Quarantine},
      {0.2f, 0.4f, 0.4f, 0.6, InfectionState::Liquidation},  {0.2f, 0.4f, 0.4f, 1.0, InfectionState::Liquidation},
      {0.0f, 0.0f, 0.0f, 0.0, InfectionState::Liquidation},  {1.0f, 0.0f, 0.0f, 0.99, InfectionState::NotInfected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Harness harness;
    SurvivorFixture fixture(harness.world());
    fixture.symptoms->notInfectedRatio = c.notInfected;
    fixture.symptoms->quarantineRatio = c.quarantine;
    fixture.symptoms->liquidationRatio = c.liquidation;
    harness.QueueRandom({c.draw});
    fixture.symptoms->RandomizeNPC();
    EXPECT_EQ(fixture.symptoms->GetInfectionState(), c.expected);
  }
}

TEST(NPCSymptomSystem, every_draw_keeps_the_vital_ranges_the_cap_the_facial_lock_and_one_count_per_decal) {
  Harness harness(2024);
  SurvivorFixture fixture(harness.world(), 1);  // one variant per group makes repeated pool entries collide
  NPCSymptomSystem& s = *fixture.symptoms;
  std::set<InfectionState> statesSeen;
  size_t facialDraws = 0;
  for (int draw = 0; draw < 600; ++draw) {
    s.RandomizeNPC();
    statesSeen.insert(s.currentState);
    // The ranges of the three states do not overlap, so a drawn temperature or heart rate alone
    // tells the state. Temperatures include both ends; heart rates stop short of the upper one.
    switch (s.currentState) {
      case InfectionState::NotInfected:
        ASSERT_TRUE(s.bodyTemperature >= 36.0f && s.bodyTemperature <= 37.0f);
        ASSERT_TRUE(s.heartRate >= 60 && s.heartRate < 120);
        break;
      case InfectionState::Quarantine:
        ASSERT_TRUE(s.bodyTemperature >= 37.1f && s.bodyTemperature <= 41.0f);
        ASSERT_TRUE(s.heartRate >= 120 && s.heartRate < 180);
        break;
      case InfectionState::Liquidation:
        ASSERT_TRUE(s.bodyTemperature >= 41.1f && s.bodyTemperature <= 45.0f);
        ASSERT_TRUE(s.heartRate >= 180 && s.heartRate < 200);
        break;
    }
    ASSERT_LE(s.activeSymptoms.size(), 4u);
    // Every counted symptom is a distinct decal that is shown, and nothing else is shown.
    std::set<engine::GameObject*> distinct(s.activeSymptoms.begin(), s.activeSymptoms.end());
    // A set drops duplicates, so a smaller size would mean one decal was counted twice, which a
    // single variant per group makes likely.
    ASSERT_EQ(distinct.size(), s.activeSymptoms.size());
    ASSERT_EQ(ShownDecals(s), s.activeSymptoms.size());
    size_t faces = 0;
    for (SymptomGroup* group : s.OrderedGroups()) faces += IsFace(s, group) && s.IsSymptomActive(group) ? 1 : 0;
    ASSERT_LE(faces, 1u);
    facialDraws += faces;
    // Only the state's own tint group can show, and the skin takes its colour exactly when it does.
    const SymptomGroup* ownTint = s.currentState == InfectionState::NotInfected  ? &s.redSkin
                                  : s.currentState == InfectionState::Quarantine ? &s.paleSkin
                                                                                 : &s.greenSkin;
    const engine::Color ownColor = s.currentState == InfectionState::NotInfected  ? s.redSkinColor
                                   : s.currentState == InfectionState::Quarantine ? s.paleSkinColor
                                                                                  : s.greenSkinColor;
    for (const SymptomGroup* tint : {&s.redSkin, &s.paleSkin, &s.greenSkin}) {
      if (tint != ownTint) {
        ASSERT_FALSE(s.IsSymptomActive(tint));
      }
    }
    // Checked in both directions: without the tint decal the skin must be back at its base colour,
    // also after a tinted earlier draw on the same survivor.
    ASSERT_EQ(fixture.skin().color(), s.IsSymptomActive(ownTint) ? ownColor : SurvivorFixture::skinColor);
  }
  // The checks in the loop would pass emptily if a state or a facial symptom never came up, so
  // both must have been seen.
  EXPECT_EQ(statesSeen.size(), 3u);
  EXPECT_GT(facialDraws, 0u);
}

TEST(NPCSymptomSystem, a_cap_of_zero_shows_no_random_symptom_but_fixed_variants_still_show) {
  Harness harness;
  SurvivorFixture fixture(harness.world());
  NPCSymptomSystem& s = *fixture.symptoms;
  s.maxRandomSymptoms = 0;
  for (int i = 0; i < 50; ++i) {
    s.RandomizeNPC();
    ASSERT_TRUE(s.activeSymptoms.empty());
  }
  // One slot per symptom group, where -1 shows nothing and a valid index picks that variant of the
  // group.
  std::vector<int> variants(15, -1);
  variants[6] = 1;   // bite marks
  variants[14] = 0;  // green skin
  s.SetAsTutorialNPC(InfectionState::Liquidation, &variants, 42.0f, 190);
  // Both pinned variants show although the cap is 0, since the cap limits random picks only.
  EXPECT_EQ(s.GetAppliedSymptomCount(), 2);
  EXPECT_TRUE(s.biteMarks.decalVariants[1]->activeSelf());
}

TEST(NPCSymptomSystem, a_tutorial_survivor_takes_its_pinned_truth_and_a_short_variant_list_only_warns) {
  Harness harness;
  SurvivorFixture fixture(harness.world());
  NPCSymptomSystem& s = *fixture.symptoms;
  // One entry short. Had the zeros been used, first variants would show; the count of 0 below
  // proves the list was ignored while state and vitals were still taken.
  const std::vector<int> fourteen(14, 0);
  s.SetAsTutorialNPC(InfectionState::Quarantine, &fourteen, 39.5f, 150);
  EXPECT_TRUE(harness.Logged(LogLevel::Warning,
                             "[NPCSymptomSystem] Survivor: the tutorial's symptom list holds 14 variants, not 15; "
                             "its variants are left as they were."));
  EXPECT_EQ(s.GetInfectionState(), InfectionState::Quarantine);
  EXPECT_FLOAT_EQ(s.GetBodyTemperature(), 39.5f);
  EXPECT_EQ(s.GetHeartRate(), 150);
  EXPECT_EQ(s.GetAppliedSymptomCount(), 0);

  std::vector<int> variants(15, -1);
  variants[0] = 0;                       // herpes
  variants[3] = 7;                       // skin cuts: out of range, shows nothing
  variants[8] = 1;                       // mouth bleed
  // fixedConfig holds a value here because the first SetAsTutorialNPC call filled it; without that
  // call it would be empty and could not be dereferenced.
  s.fixedConfig->fixedGreenSkin = true;  // does not match the state: ignored
  s.SetAsTutorialNPC(InfectionState::Quarantine, &variants, 36.6f, 72);
  EXPECT_EQ(s.activeSymptoms,
            (std::vector<engine::GameObject*>{s.herpes.decalVariants[0], s.mouthBleed.decalVariants[1]}));
  EXPECT_FALSE(s.IsSymptomActive(&s.greenSkin));
  EXPECT_EQ(fixture.skin().color(), SurvivorFixture::skinColor);
}

TEST(NPCSymptomSystem, a_fixed_tint_with_its_own_fixed_variant_shows_and_counts_that_decal_once) {
  // A random pick on top of the fixed one would show two decals with 0.0 and list variant 1 twice
  // with 1.0; both runs must give the single fixed decal.
  for (const double randomPick : {0.0, 1.0}) {  // what a random pick of the tint would land on
    SCOPED_TRACE(randomPick);
    Harness harness;
    SurvivorFixture fixture(harness.world());
    NPCSymptomSystem& s = *fixture.symptoms;
    s.fixedConfig.emplace();
    s.fixedConfig->useFixedConfiguration = true;
    s.fixedConfig->fixedInfectionState = InfectionState::NotInfected;
    s.fixedConfig->fixedRedSkin = true;
    s.fixedConfig->fixedRedSkinVariant = 1;
    harness.QueueRandom({randomPick});
    s.InitializeNPC(false);
    EXPECT_EQ(s.activeSymptoms, (std::vector<engine::GameObject*>{s.redSkin.decalVariants[1]}));
    EXPECT_FALSE(s.redSkin.decalVariants[0]->activeSelf());
    EXPECT_EQ(fixture.skin().color(), s.redSkinColor);
  }
}

TEST(NPCSymptomSystem, the_facial_lock_logs_once_and_a_new_draw_clears_it_and_every_scan_mark) {
  Harness harness;
  SurvivorFixture fixture(harness.world());
  NPCSymptomSystem& s = *fixture.symptoms;
  // The first facial symptom sets the lock, so the eye pus that follows is refused even though the
  // cap has room.
  EXPECT_TRUE(s.EnableRandomFromGroupCapped(&s.noseBleed));
  EXPECT_TRUE(harness.Logged(
      LogLevel::Info, "[NPCSymptomSystem] Facial symptom 'NoseBleed' applied. Locking further facial symptoms."));
  EXPECT_FALSE(s.EnableRandomFromGroupCapped(&s.eyePus));
  EXPECT_TRUE(s.EnableRandomFromGroupCapped(&s.freckles));  // stands in the face pools but is not facial

  s.activeSymptoms.front()->GetComponent<game::SymptomDecal>()->isScanned = true;
  // The pointer is kept because the next draw replaces activeSymptoms; the mark must go even if
  // this decal is not shown again.
  engine::GameObject* scanned = s.activeSymptoms.front();
  s.ApplySymptomsBasedOnState();
  // The new draw may show a facial symptom of its own, so the lock is compared with what is
  // visible and not with false.
  const bool faceShown = s.IsSymptomActive(&s.noseBleed) || s.IsSymptomActive(&s.mouthBleed) ||
                         s.IsSymptomActive(&s.eyePus) || s.IsSymptomActive(&s.nosePus);
  EXPECT_EQ(s.facialSymptomApplied, faceShown);  // the lock now speaks of this draw only
  EXPECT_FALSE(scanned->GetComponent<game::SymptomDecal>()->isScanned);
}

TEST(NPCSymptomSystem, a_clean_survivor_gets_the_fallback_symptom_only_when_allowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    Harness harness;
    SurvivorFixture fixture(harness.world());
    NPCSymptomSystem& s = *fixture.symptoms;
    s.enableNotInfectedSymptom = allowed;
    s.maxRandomSymptoms = 1;
    s.bruises.decalVariants.clear();  // empty groups are skipped silently
    s.herpes.decalVariants.clear();
    s.redSkin.decalVariants.clear();
    // State draw 0 (NotInfected), then a face roll of 0.9 skips the face pool.
    harness.QueueRandom({0.0, 36.5, 80, 0, 1, 2, 0, 1, 2, 3, 4, 0.9});
    s.RandomizeNPC();
    ASSERT_EQ(s.currentState, InfectionState::NotInfected);
    EXPECT_EQ(s.GetAppliedSymptomCount(), allowed ? 1 : 0);
    EXPECT_EQ(s.IsSymptomActive(&s.notInfectedSymptom), allowed);
  }
}

TEST(NPCSymptomSystem, a_survivor_without_a_body_logs_and_switches_its_truth_component_off) {
  Harness harness;
  harness.world().BeginBuild();
  engine::GameObject& survivor = harness.world().CreateObject("Bare");
  auto& symptoms = survivor.AddComponent<NPCSymptomSystem>();
  harness.world().EndBuild();
  EXPECT_TRUE(harness.Logged(LogLevel::Error, "Bare: No SkinnedMeshRenderer assigned or found!"));
  // Disabling the component does not block direct calls, which is why RandomizeNPC below must cope
  // without a skin material.
  EXPECT_FALSE(symptoms.enabled());
  symptoms.RandomizeNPC();  // still runs; the tint is skipped for want of a skin material
  EXPECT_EQ(symptoms.instanceSkinMaterial, nullptr);
}

TEST(NPCSymptomSystem, applying_a_fixed_truth_that_was_never_given_logs_and_keeps_the_drawn_one) {
  Harness harness;
  SurvivorFixture fixture(harness.world());
  NPCSymptomSystem& s = *fixture.symptoms;
  s.liquidationRatio = 1.0f;
  s.notInfectedRatio = s.quarantineRatio = 0.0f;
  s.RandomizeNPC();
  // A copy, so that a change to activeSymptoms by the failed call would show.
  const std::vector<engine::GameObject*> drawn = s.activeSymptoms;
  const int heartRate = s.heartRate;
  s.ApplyFixedConfiguration();
  EXPECT_TRUE(harness.Logged(LogLevel::Error, "Survivor: NPCSymptomSystem has no fixed configuration to apply."));
  EXPECT_EQ(s.currentState, InfectionState::Liquidation);
  EXPECT_EQ(s.heartRate, heartRate);
  EXPECT_EQ(s.activeSymptoms, drawn);
}
