/*
 * Checks the loudness at which voices reach the backend: source volume times bus volume times
 * master volume, with one-shots scaled by their own volume as well. Most tests set volumes, play,
 * step one frame so that the backend is handed the voices, and read the gains back from the null
 * backend. The last test needs no engine and works on a mixer alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/Harness.h"

using audio_fixtures::MakeSource;
using audio_fixtures::ToneClip;
using engine::AudioBus;
using engine::AudioSource;
using testing_support::Harness;

namespace {

engine::AudioSystem& Audio(Harness& harness) { return harness.engine().GetOrAddSystem<engine::AudioSystem>(); }

// The gains the null backend was last handed, in slot order.
std::vector<float> HeardGains(Harness& harness) {
  // A cast to a reference throws std::bad_cast when the type is wrong, so a test run with another
  // backend fails here and does not read false gains.
  auto& backend = dynamic_cast<engine::NullAudioBackend&>(Audio(harness).backend());
  std::vector<float> gains;
  for (int i = 0; i < engine::NullAudioBackend::kSlotCount; ++i) {
    // Empty slots are left out, so an index in the result equals the slot number only while no
    // lower slot is free.
    if (const engine::VoiceState* voice = backend.voice(i)) gains.push_back(voice->gain);
  }
  return gains;
}

}  // namespace

TEST(AudioMixer, a_new_source_plays_through_the_effects_bus_at_full_volume) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  EXPECT_EQ(source.bus, AudioBus::Effects);
  source.volume = 0.8f;
  source.Play();
  harness.Step(1);
  // Exact comparison works because the bus and master volumes are both 1, and multiplying by 1
  // changes nothing.
  EXPECT_EQ(HeardGains(harness), std::vector<float>{0.8f});
}

TEST(AudioMixer, a_voice_is_heard_at_source_times_bus_times_master_volume) {
  Harness harness;
  engine::AudioMixer& mixer = Audio(harness).mixer();
  mixer.SetBusVolume(AudioBus::Music, 0.5f);
  mixer.SetBusVolume(AudioBus::Effects, 0.25f);
  mixer.SetBusVolume(AudioBus::Voice, 1.0f);
  mixer.SetBusVolume(AudioBus::Interface, 0.0f);
  // Master and bus volumes are set before anything plays; the gains expected are 0.12 for music,
  // 0.2 for effects, 0.4 for voice and 0 for interface.
  mixer.SetMasterVolume(0.8f);

  struct Case {
    AudioBus bus;
    float sourceVolume;
    float heard;
  };
  const Case cases[] = {
      {AudioBus::Music, 0.3f, 0.3f * 0.5f * 0.8f},  // ducked music: the duck is in the source volume
      {AudioBus::Effects, 1.0f, 0.25f * 0.8f},
      {AudioBus::Voice, 0.5f, 0.5f * 0.8f},
      {AudioBus::Interface, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    AudioSource& source = MakeSource(ToneClip(1.0f));
    source.bus = c.bus;
    source.volume = c.sourceVolume;
    source.Play();
  }
  harness.Step(1);
  const std::vector<float> gains = HeardGains(harness);
  // The silent interface voice still holds a slot, so four gains come back. A wrong count stops
  // the test before the loop pairs gains with cases, which relies on voices taking slots in the
  // order they were played.
  ASSERT_EQ(gains.size(), std::size(cases));
  for (size_t i = 0; i < gains.size(); ++i) {
    SCOPED_TRACE(engine::AudioBusName(cases[i].bus));
    EXPECT_NEAR(gains[i], cases[i].heard, 1e-6f);
  }
}

TEST(AudioMixer, volume_changes_reach_playing_voices_and_one_shots_in_the_next_frame) {
  Harness harness;
  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.bus = AudioBus::Voice;
  source.Play();
  source.PlayOneShot(ToneClip(1.0f), 0.5f);
  harness.Step(1);
  EXPECT_EQ(HeardGains(harness), (std::vector<float>{1.0f, 0.5f}));

  Audio(harness).mixer().SetBusVolume(AudioBus::Voice, 0.5f);
  // The main voice falls to 1 * 0.5 * 0.5 = 0.25 and the one-shot to half of that. These values
  // are exact in binary, so the vectors can be compared with ==.
  Audio(harness).mixer().SetMasterVolume(0.5f);
  harness.Step(1);
  EXPECT_EQ(HeardGains(harness), (std::vector<float>{0.25f, 0.125f}));

  // Another bus leaves these voices alone.
  Audio(harness).mixer().SetBusVolume(AudioBus::Music, 0.0f);
  harness.Step(1);
  EXPECT_EQ(HeardGains(harness), (std::vector<float>{0.25f, 0.125f}));
}

TEST(AudioMixer, volumes_are_clamped_and_nonsense_counts_as_silence) {
  engine::AudioMixer mixer;
  // NaN needs its own case, because clamping by comparisons alone would pass it through unchanged.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    mixer.SetBusVolume(AudioBus::Music, bad);
    EXPECT_EQ(mixer.busVolume(AudioBus::Music), 0.0f);
    mixer.SetMasterVolume(bad);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
  }
  mixer.SetBusVolume(AudioBus::Music, 2.0f);
  // The loop left the master at 0, so it has to be raised again before BusGain, which includes it,
  // can show anything. Unclamped, the music gain would be 2 * 3 = 6.
  mixer.SetMasterVolume(3.0f);
  EXPECT_EQ(mixer.BusGain(AudioBus::Music), 1.0f);
  EXPECT_EQ(mixer.BusGain(AudioBus::Effects), 1.0f) << "untouched buses stay at full volume";
}
