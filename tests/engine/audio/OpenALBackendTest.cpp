/*
 * Compares what OpenAL really plays with the time the sources report. Three set-ups are used: an
 * engine that finds no device and falls back to the null backend, the machine's default device,
 * and a loopback device that renders in step with the frames so that its output can be measured.
 * The first two depend on the machine and skip when their condition is not met, while the loopback
 * tests require their device. Throughout, the engine's clock leads: OpenAL is brought back to it
 * when they part, and not the other way round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/Harness.h"

using audio_fixtures::MakeSource;
using audio_fixtures::ToneClip;
using engine::AudioSource;
using engine::OpenALAudioBackend;
using testing_support::Harness;

namespace {

constexpr float kFrame = Harness::kFrameTime;
// A peak above this counts as sounding; silence is checked as exactly 0.
constexpr float kAudible = 0.05f;

// Clips at the synthesis rate: OpenAL's resampler steps exactly at simple rate ratios, so any drift
// a test sees is the backend's and not the resampler's rounding.
engine::AudioClipPtr LoopbackTone(float seconds) { return ToneClip(seconds, "tone", engine::Synth::kSampleRate); }

// A harness whose audio renders through a real OpenAL loopback device, in step with its frames.
struct LoopbackAudio {
  Harness harness;
  // Borrowed: the audio system inside the harness owns the backend. It stays null when no loopback
  // device opens, so a test must assert on it before using it or calling Peak.
  OpenALAudioBackend* openal = nullptr;

  LoopbackAudio() {
    std::string error;
    auto backend = OpenALAudioBackend::OpenLoopbackDevice(44100, error);
    if (backend == nullptr) return;
    // Taken before the move below, which leaves the local pointer empty.
    openal = backend.get();
    harness.engine().AddSystem<engine::AudioSystem>(std::move(backend));
  }
  float Peak() const { return std::max(openal->lastFramePeaks().left, openal->lastFramePeaks().right); }
};

// An engine that is not headless, so it asks for a real device as the game does.
struct WindowedEngine {
  std::unique_ptr<engine::Engine> engine;
  // Capture is switched on and emptied before the engine exists, so messages from its start-up are
  // counted and older ones are not.
  WindowedEngine() {
    engine::Log::Configure(spdlog::level::info, false);
    engine::LogCapture::SetEnabled(true);
    engine::LogCapture::Clear();
    engine::EngineOptions options;
    options.headless = false;
    engine = std::make_unique<engine::Engine>(options);
  }
  // The engine is destroyed explicitly, because as a member it would otherwise outlive this body
  // and shut down after capture was switched off.
  ~WindowedEngine() {
    engine.reset();
    engine::LogCapture::SetEnabled(false);
  }
};

// The backend opened here is a temporary and is released before the function returns, so the probe
// does not keep hold of the device.
bool DefaultDeviceOpens() {
  std::string error;
  return OpenALAudioBackend::OpenDefaultDevice(error) != nullptr;
}

}  // namespace

TEST(OpenALBackend, without_a_device_the_fallback_is_logged_and_sources_still_keep_time) {
  if (DefaultDeviceOpens()) GTEST_SKIP() << "a default OpenAL device opens on this machine, so there is no fallback";
  WindowedEngine windowed;
  auto& system = windowed.engine->GetOrAddSystem<engine::AudioSystem>();
  EXPECT_STREQ(system.backend().name(), "null");
  EXPECT_EQ(engine::LogCapture::Count(engine::LogLevel::Warning,
                                      "Audio: no sound device could be opened (the default OpenAL device did not "
                                      "open); sounds keep time silently"),
            1u);

  AudioSource& source = MakeSource(ToneClip(1.0f));
  source.pitch = 2.0f;
  source.Play();
  // At double pitch the 1 s clip lasts 30 frames, so it must still play after 29. Frames are run
  // on the engine directly, as there is no harness here.
  for (int i = 0; i < 29; ++i) windowed.engine->Frame(kFrame);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 29 * kFrame * 2, 1e-4f);
  windowed.engine->Frame(kFrame);
  EXPECT_FALSE(source.isPlaying());
}

TEST(OpenALBackend, the_default_device_plays_what_the_clock_says) {
  std::string error;
  auto backend = OpenALAudioBackend::OpenDefaultDevice(error);
  if (backend == nullptr) GTEST_SKIP() << "no OpenAL output device on this machine (" << error << ")";
  Harness harness;
  OpenALAudioBackend* openal = backend.get();
  harness.engine().AddSystem<engine::AudioSystem>(std::move(backend));
  AudioSource& source = MakeSource(ToneClip(2.0f));
  source.Play();
  harness.Step(2);
  // PlayedOffset is negative while the slot is not sounding. Only the sign is checked, since a
  // real device plays in real time while the test steps its frames as fast as it can.
  EXPECT_GE(openal->PlayedOffset(0), 0.0f);
  source.Pause();
  harness.Step(1);
  EXPECT_LT(openal->PlayedOffset(0), 0.0f);
  source.UnPause();
  harness.Step(1);
  EXPECT_GE(openal->PlayedOffset(0), 0.0f);
  source.Stop();
  harness.Step(1);
  EXPECT_LT(openal->PlayedOffset(0), 0.0f);
}

TEST(OpenALBackend, a_loopback_device_sounds_while_the_clock_plays_and_falls_silent_when_it_holds) {
  LoopbackAudio audio;
  ASSERT_NE(audio.openal, nullptr) << "OpenAL Soft has loopback devices";
  AudioSource& source = MakeSource(LoopbackTone(5.0f));
  source.Play();
  audio.harness.Step(2);
  EXPECT_GT(audio.Peak(), kAudible);

  // Each sync renders the frame that has just gone by, so a hold is heard one frame later.
  source.Pause();
  audio.harness.Step(2);
  EXPECT_EQ(audio.Peak(), 0.0f);
  source.UnPause();
  audio.harness.Step(2);
  EXPECT_GT(audio.Peak(), kAudible);

  engine::AudioListener::SetPause(true);
  audio.harness.Step(2);
  EXPECT_EQ(audio.Peak(), 0.0f);
  // Set while the listener is already paused, so the change has to reach a voice that is being
  // held.
  source.ignoreListenerPause = true;
  audio.harness.Step(2);
  EXPECT_GT(audio.Peak(), kAudible);
  engine::AudioListener::SetPause(false);

  source.volume = 0.0f;
  audio.harness.Step(3);  // OpenAL fades a gain change over the frame after it
  EXPECT_EQ(audio.Peak(), 0.0f);
  // Full volume is restored before Stop, so the silence that follows is due to Stop alone and the
  // later one-shot can be heard.
  source.volume = 1.0f;
  source.Stop();
  audio.harness.Step(2);
  EXPECT_EQ(audio.Peak(), 0.0f);

  source.PlayOneShot(LoopbackTone(0.5f));
  audio.harness.Step(2);
  EXPECT_GT(audio.Peak(), kAudible);
  // With the two frames above this makes 32, enough for the 30 frames of the shot and the
  // one-frame delay in hearing it end.
  audio.harness.Step(30);
  EXPECT_EQ(audio.Peak(), 0.0f) << "the one-shot has ended";
}

TEST(OpenALBackend, openal_keeps_the_clocks_position_at_any_pitch_and_across_loops) {
  for (float pitch : {1.0f, 2.0f, 0.5f, 1.3f}) {
    SCOPED_TRACE(pitch);
    LoopbackAudio audio;
    ASSERT_NE(audio.openal, nullptr);
    AudioSource& source = MakeSource(LoopbackTone(1.0f));
    source.loop = true;
    source.pitch = pitch;
    source.Play();
    double worstDrift = 0.0;
    // 200 frames are 3.33 s, so even at pitch 0.5 the clip covers 1.67 s and wraps at least once.
    for (int frame = 0; frame < 200; ++frame) {
      audio.harness.Step(1);
      if (frame == 0) continue;  // OpenAL starts at the end of the first frame
      const double drift = std::abs(audio.openal->PlayedOffset(0) - source.time());
      // Near a loop point one side may read 0.99 and the other 0.01. That is 0.02 s apart and not
      // 0.98, so the shorter way round the 1 s clip is taken.
      worstDrift = std::max(worstDrift, std::min(drift, 1.0 - drift));
    }
    EXPECT_LT(worstDrift, 0.005);
    // Without this, a small drift could merely mean that the backend was correcting OpenAL all the
    // time.
    EXPECT_EQ(audio.openal->resyncCount(), 0) << "OpenAL advanced with the frames by itself";

    // A jump of the clock (SetTime) is carried over to OpenAL.
    source.SetTime(0.1f);
    audio.harness.Step(1);
    // One jump costs one correction; more would mean that OpenAL did not settle at the new
    // position.
    EXPECT_EQ(audio.openal->resyncCount(), 1);
    EXPECT_NEAR(audio.openal->PlayedOffset(0), source.time(), 0.005);
  }
}

TEST(OpenALBackend, when_openal_drifts_from_the_clock_the_clock_pulls_it_back) {
  LoopbackAudio audio;
  ASSERT_NE(audio.openal, nullptr);
  // At 1000 samples a second and half speed, OpenAL's fixed-point resampler runs about 1 % slow.
  AudioSource& source = MakeSource(ToneClip(30.0f));
  source.pitch = 0.5f;
  source.Play();
  double worstDrift = 0.0;
  // 1200 frames at half speed use 10 s of the 30 s clip, so it does not end, and a 1 % lag left
  // alone would grow to about 0.1 s.
  for (int frame = 0; frame < 1200; ++frame) {
    audio.harness.Step(1);
    if (frame > 0) worstDrift = std::max<double>(worstDrift, std::abs(audio.openal->PlayedOffset(0) - source.time()));
  }
  EXPECT_GE(audio.openal->resyncCount(), 1) << "worst drift " << worstDrift;
  // Drift may pass the tolerance within a frame before it is noticed; at pitch 0.5 one frame moves
  // the clip by 0.5 * kFrame, which is the margin added.
  EXPECT_LT(worstDrift, OpenALAudioBackend::kResyncTolerance + 0.5 * kFrame);
  EXPECT_NEAR(source.time(), 1200 * kFrame * 0.5f, 1e-3f) << "the clock itself never follows OpenAL";
}

TEST(OpenALBackend, a_spatial_source_is_heard_from_its_side_and_a_flat_one_from_the_middle) {
  LoopbackAudio audio;
  ASSERT_NE(audio.openal, nullptr);
  engine::CreateObject("Camera").AddComponent<engine::AudioListener>();
  AudioSource& source = MakeSource(LoopbackTone(5.0f));
  source.transform().SetPosition({4.0f, 0.0f, 0.0f});  // to the listener's right (it looks down -Z)
  // The position counts only through the blend: at 1 the source is placed in space, and at 0 the
  // same position must give equal channels.
  source.spatialBlend = 1.0f;
  source.Play();
  audio.harness.Step(3);
  EXPECT_GT(audio.openal->lastFramePeaks().right, 2.0f * audio.openal->lastFramePeaks().left);

  source.spatialBlend = 0.0f;
  // Two frames, because a change is heard one frame after it is made.
  audio.harness.Step(2);
  EXPECT_NEAR(audio.openal->lastFramePeaks().right, audio.openal->lastFramePeaks().left, 0.01f);
}
