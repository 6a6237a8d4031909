/*
 * Checks the complete set of generated sound effects by name, length, loudness and ending. A table
 * in the first test sets the limits for each effect, and its size is tied to both the clips and
 * EffectList, so the three have to change together. One-shot sounds must end near silence, while
 * looping ones are held to a smooth join instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/sound/SoundEffects.h"
#include "engine/audio/SynthFilters.h"
#include "engine/core/Log.h"
#include "tests/content/sound/LoopSeam.h"

using content::sound::EffectList;
using content::sound::SoundEffects;

namespace {

// The set is made on the first call and then shared by the tests of this file, which saves making
// every sound again for each of them.
const SoundEffects& Effects() {
  static const SoundEffects effects = SoundEffects::Make();
  return effects;
}

}  // namespace

TEST(SoundEffects, every_sound_the_game_plays_exists_is_heard_and_has_a_sensible_length) {
  // Both limits are inclusive: a Click of 0.01 or 0.15 seconds still passes.
  struct Wanted {
    const char* name;
    float shortest;  // seconds
    float longest;
  };
  const Wanted wanted[] = {
      {"Click", 0.01f, 0.15f},      {"ScanComplete", 0.1f, 0.6f}, {"GateScan", 0.5f, 2.0f},
      {"Heartbeat", 0.2f, 0.6f},    {"ScannerHum", 0.5f, 3.0f},   {"Alarm", 1.0f, 4.0f},
      {"GunshotNear", 0.2f, 1.5f},  {"GunshotFar", 0.5f, 2.5f},   {"ImpactFlesh", 0.05f, 0.5f},
      {"ImpactMetal", 0.1f, 1.0f},  {"ImpactGround", 0.1f, 0.6f}, {"ZombieGroan1", 0.6f, 2.5f},
      {"ZombieGroan2", 0.6f, 2.5f}, {"ZombieGroan3", 0.6f, 2.5f}, {"ZombieBlow", 0.15f, 0.8f},
      {"Door", 0.4f, 1.5f},         {"Reload", 0.4f, 1.5f},       {"EmptyClick", 0.02f, 0.2f},
      {"CasingDrop", 0.15f, 0.8f},  {"Reward", 0.2f, 1.0f},       {"WrongDecision", 0.2f, 1.0f},
      {"ZombieDeath1", 0.6f, 2.0f}, {"ZombieDeath2", 0.6f, 2.0f}, {"AttackWarning", 0.5f, 1.5f},
  };
  // Equal counts, together with the lookup of each name below, catch an effect added without
  // limits as well as one that was removed.
  EXPECT_EQ(Effects().size(), std::size(wanted)) << "a new effect belongs in this table";
  EXPECT_EQ(EffectList().size(), std::size(wanted));
  for (const Wanted& w : wanted) {
    SCOPED_TRACE(w.name);
    const engine::AudioClipPtr clip = Effects().Find(w.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), w.name);
    EXPECT_GE(clip->length(), w.shortest);
    EXPECT_LE(clip->length(), w.longest);
    const float peak = engine::Synth::Peak(clip->samples());
    EXPECT_GT(peak, 0.3f) << "audible";
    EXPECT_LE(peak, 1.0f) << "never clipped";
    // Peak alone would let a single loud sample in a silent clip pass. The average level rules
    // that out.
    EXPECT_GT(engine::Synth::Rms(clip->samples()), 0.01f) << "more than a single tick";
    const bool loops = std::string_view(w.name) == "ScannerHum" || std::string_view(w.name) == "Alarm";
    if (!loops) {
      // A last sample far from zero would be heard as a click when the sound stops. Looping sounds
      // are exempt because their end runs straight into their start.
      EXPECT_LT(std::fabs(clip->samples().back()), 0.05f) << "a one-shot ends in silence";
    }
  }
}

TEST(SoundEffects, the_hum_and_the_siren_loop_without_a_click) {
  // Counted so that the test cannot pass by finding no looping effects at all. The two expected
  // are the names exempted in the table test, ScannerHum and Alarm.
  int loops = 0;
  for (const content::sound::EffectInfo& info : EffectList()) {
    if (!info.loops) continue;
    ++loops;
    SCOPED_TRACE(std::string(info.name));
    const engine::AudioClipPtr clip = Effects().Find(info.name);
    ASSERT_NE(clip, nullptr);
    // The jump across the join is measured against the sound's own jumps, so a rough siren is
    // allowed a larger one than a soft hum.
    EXPECT_LE(sound_tests::SeamJump(clip->samples()), sound_tests::TypicalLargeJump(clip->samples()));
  }
  EXPECT_EQ(loops, 2);
}

TEST(SoundEffects, an_unknown_name_gives_no_clip_and_a_warning) {
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  // An unknown name must come back as null, not as some other sound, and leave a warning that
  // names it.
  EXPECT_EQ(Effects().Find("Kazoo"), nullptr);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning, "Sound effect \"Kazoo\" does not exist"));
}
