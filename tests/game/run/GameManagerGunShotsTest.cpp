// The shots heard from the liquidation yard: each plays the shot from its start and flashes the
// muzzle light for 0.2 s, 0.3 s apart.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/run/GameManager.h"
#include "tests/support/Harness.h"

using testing_support::Harness;

namespace {

// A run controller with just the sound and the light that PlayGunShots() needs. The tests call it
// once and let WatchFlash() step the frames and note when the light changes. The harness's world
// owns the objects behind these pointers, so the harness must outlive this struct.
struct Shots {
  explicit Shots(Harness& harness) {
    engine::GameObject& object = harness.world().CreateObject("GameManager");
    run = &object.AddComponent<game::GameManager>();
    audio = &object.AddComponent<engine::AudioSource>();
    // Silent until PlayGunShots() is called, so isPlaying() tells whether that call started the
    // sound.
    audio->playOnAwake = false;
    audio->clip = engine::AudioClip::Create("Shot", engine::Synth::Noise(0.25f), engine::Synth::kSampleRate);
    flash = &object.AddComponent<engine::Light>();
    flash->SetEnabled(false);
    run->gunShotAudio = audio;
    run->muzzleFlashLight = flash;
  }
  game::GameManager* run = nullptr;
  engine::AudioSource* audio = nullptr;
  engine::Light* flash = nullptr;
};

// Game seconds, from the call, at which the flash went on and off, stepping 10 ms frames for `seconds`.
struct FlashTimes {
  std::vector<float> on, off;
};
// Looks at the light before each step, so a flash lit inside the call itself is noted at 0.
FlashTimes WatchFlash(Harness& harness, const Shots& shots, float seconds) {
  constexpr float kFrame = 0.01f;
  FlashTimes times;
  bool lit = false;
  for (int frame = 0; static_cast<float>(frame) * kFrame <= seconds; ++frame) {
    if (shots.flash->enabled() != lit) {
      lit = shots.flash->enabled();
      (lit ? times.on : times.off).push_back(static_cast<float>(frame) * kFrame);
    }
    harness.Step(1, kFrame);
  }
  return times;
}

}  // namespace

TEST(GameManagerGunShots, three_shots_flash_for_0_2_seconds_each_0_3_apart_and_no_fourth_follows) {
  Harness harness;
  Shots shots(harness);
  harness.Step();
  shots.run->PlayGunShots();
  EXPECT_TRUE(shots.audio->isPlaying());
  const FlashTimes times = WatchFlash(harness, shots, 2.0f);
  ASSERT_EQ(times.on.size(), 3u);
  ASSERT_EQ(times.off.size(), 3u);
  for (size_t shot = 0; shot < 3; ++shot) {
    // On at 0, 0.3 and 0.6 s, off at 0.2, 0.5 and 0.8 s, each within one and a half frames. A
    // fourth flash would fall at 0.9 s, well inside the 2 s watched.
    EXPECT_NEAR(times.on[shot], 0.3f * static_cast<float>(shot), 0.015f) << shot;
    EXPECT_NEAR(times.off[shot], 0.3f * static_cast<float>(shot) + 0.2f, 0.015f) << shot;
  }
  EXPECT_FALSE(shots.flash->enabled());
}

TEST(GameManagerGunShots, no_shots_play_nothing) {
  Harness harness;
  Shots shots(harness);
  shots.run->numberOfShots = 0;
  harness.Step();
  shots.run->PlayGunShots();
  EXPECT_FALSE(shots.audio->isPlaying());
  const FlashTimes times = WatchFlash(harness, shots, 1.0f);
  EXPECT_TRUE(times.on.empty());
  // Asked again after a second, so a sound that starts late is caught too.
  EXPECT_FALSE(shots.audio->isPlaying());
}
