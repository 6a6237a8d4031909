// The heart-rate and temperature scanners against real colliders: the reading's timing and texts, the
// hum, a reading restarted after looking away, one report per visit, only the survivor at the
// checkpoint read, and the wave screen's values.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/inspection/ReadingBands.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "tests/game/inspection/ScannerFixture.h"

using game::ScannerSineWaveController;
using game::ScannerTemperatureController;
using game::VitalSignScanner;
using testing_support::ScannerCheckpoint;

namespace {

// Puts either vital-sign scanner on the checkpoint's player, so that the same expectations can run
// against the heart-rate and the temperature reading. The constructor wires the scanner to the
// aim, the record, the line's checkpoint slot, a progress panel and a sound, then gives the two
// survivors different readings. A test steps frames of 1/60 s and follows a reading from the panel
// and sound to the record and the log. The function templates further down hold the checks common
// to both scanners, and each is called from one test per scanner.
template <class Scanner>
struct VitalCheckpoint : ScannerCheckpoint {
  Scanner* scanner = nullptr;
  testing_support::ProgressPanel panel;
  engine::AudioSource* sound = nullptr;

  VitalCheckpoint() {
    engine::World& world = harness.world();
    world.BeginBuild();
    scanner = &player->AddComponent<Scanner>();
    scanner->rayOrigin = aim;
    scanner->npcLayer = survivorMask();
    scanner->distributionManager = record;
    scanner->npcQueueManager = line;
    panel = MakePanel("Progress");
    scanner->scanUIRoot = panel.root;
    scanner->scanFillImage = panel.fill;
    scanner->scanStatusText = panel.status;
    sound = &world.CreateObject("Sound").AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    auto clip = engine::AudioClip::Create("Sound", std::vector<float>(100, 0.1f), 1000);
    // Decided at compile time: the branch not taken is never instantiated, so each scanner type
    // needs only the sound members named in its own branch.
    if constexpr (std::is_same_v<Scanner, ScannerTemperatureController>) {
      // The clip is 100 samples at 1000 a second, 0.1 s long. The hum must loop to last through a
      // reading, while the heartbeat plays once per beat and falls silent in between.
      sound->loop = true;
      sound->clip = clip;
      scanner->scannerLoopAudio = sound;
    } else {
      scanner->heartbeatSource = sound;
      scanner->heartbeatClip = clip;
    }
    world.EndBuild();
    // Puts the scanner on the record's list, so that clearing the record also resets the reading,
    // which the once-per-visit checks depend on.
    record->vitalSignScanners.push_back(scanner);
    // reports() looks for these two values spelled out in the log text, so changing either one
    // means changing its message too.
    inspected.symptoms->heartRate = 87;
    inspected.symptoms->bodyTemperature = 40.96f;
    // Unlike the inspected survivor's values, so a reading taken from the wrong survivor can be
    // told apart in the log.
    waiting.symptoms->heartRate = 150;
    waiting.symptoms->bodyTemperature = 36.4f;
  }

  const std::string& status() const { return panel.status->text(); }
  // Reports of the inspected survivor's reading (87 beats per minute, 40.96 degrees).
  size_t reports() const {
    const bool heart = std::is_same_v<Scanner, ScannerSineWaveController>;
    return harness.LoggedCount(engine::LogLevel::Info, heart ? "Scan complete. Recorded BPM: 87"
                                                             : "Scan complete. Recorded Body Temperature: 41.0°C");
  }
};

using HeartCheckpoint = VitalCheckpoint<ScannerSineWaveController>;
using TemperatureCheckpoint = VitalCheckpoint<ScannerTemperatureController>;

// Frame counts straddle each threshold: 17 and 19 around 0.3 s, 29 and 31 around 0.5 s, 119 and
// 121 around 2 s. The exact frames 18, 30 and 120 are left out because summed frame times may fall
// just short of or past the mark.
TEST(ScannerTemperatureController, the_hum_starts_at_03_seconds_scanning_shows_at_05_and_the_reading_completes_at_2) {
  TemperatureCheckpoint checkpoint;
  checkpoint.harness.Step(17);  // 0.283 s
  EXPECT_TRUE(checkpoint.panel.root->activeSelf());
  EXPECT_FALSE(checkpoint.sound->isPlaying());
  EXPECT_EQ(checkpoint.status(), "Hold");
  checkpoint.harness.Step(2);  // 0.317 s
  EXPECT_TRUE(checkpoint.sound->isPlaying());
  checkpoint.harness.Step(10);  // 0.483 s
  EXPECT_EQ(checkpoint.status(), "Hold");
  checkpoint.harness.Step(2);  // 0.517 s
  EXPECT_EQ(checkpoint.status(), "Scanning");
  checkpoint.harness.Step(119 - 31);  // 1.983 s
  EXPECT_FALSE(checkpoint.scanner->isScanComplete);
  EXPECT_EQ(checkpoint.reports(), 0u);
  checkpoint.harness.Step(2);
  EXPECT_TRUE(checkpoint.scanner->isScanComplete);
  EXPECT_FALSE(checkpoint.sound->isPlaying());

  // Shown rounded, recorded as read: 40.96 is still in the quarantine band, which ends below 41.
  EXPECT_EQ(checkpoint.status(), "(41.0°C)");
  // Fails if the rounded 41.0 on the panel were stored in place of the reading.
  EXPECT_FLOAT_EQ(checkpoint.record->temperatureValue, 40.96f);
  EXPECT_EQ(game::ReadingBands::TemperatureBand(checkpoint.record->temperatureValue),
            game::DestinationZone::Quarantine);
  EXPECT_TRUE(checkpoint.harness.Logged(engine::LogLevel::Info, "Scan complete. Recorded Body Temperature: 41.0°C"));
  // MakePanel deactivates only the root, so the fill image was active itself and the scanner has
  // to hide it when the reading ends.
  EXPECT_FALSE(checkpoint.panel.fill->gameObject().activeSelf());
}

TEST(ScannerSineWaveController, the_reading_shows_the_heart_rate_after_2_seconds_and_the_beat_stops) {
  HeartCheckpoint checkpoint;
  checkpoint.harness.Step(29);
  EXPECT_EQ(checkpoint.status(), "Hold");
  EXPECT_TRUE(checkpoint.scanner->isPlayingBeat);
  checkpoint.harness.Step(2);
  EXPECT_EQ(checkpoint.status(), "Scanning");
  // 90 frames after the first 31 make 121, or 2.017 s, just past the end of the reading.
  checkpoint.Hold(1.5f);
  EXPECT_EQ(checkpoint.status(), "BPM (87)");
  EXPECT_FALSE(checkpoint.scanner->isPlayingBeat);
  EXPECT_FLOAT_EQ(checkpoint.record->BPMValue, 87.0f);
  EXPECT_TRUE(checkpoint.harness.Logged(engine::LogLevel::Info, "Scan complete. Recorded BPM: 87"));
}

// The first spell stops at frame 114 of 120, so a reading that merely paused would complete six
// frames after the aim returns. A restarted one needs the full two seconds again.
template <class Checkpoint>
void ExpectRestartAfterLookingAwayAt19Seconds() {
  Checkpoint checkpoint;
  checkpoint.harness.Step(114);  // 1.9 s
  // Nothing below means anything if the reading is already complete. ASSERT leaves only this
  // function, and it requires a function returning void.
  ASSERT_FALSE(checkpoint.scanner->isScanComplete);
  checkpoint.AimAway();
  checkpoint.harness.Step();
  EXPECT_FALSE(checkpoint.panel.root->activeSelf());
  EXPECT_FALSE(checkpoint.sound->isPlaying());
  checkpoint.AimAt(checkpoint.inspected);
  checkpoint.harness.Step();
  // scanProgress counts seconds, not a fraction of the reading: one frame after the return it is 1
  // / 60, about 0.0167.
  EXPECT_NEAR(checkpoint.scanner->scanProgress, 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(checkpoint.status(), "Hold");
  // Ends on frame 111 of the new reading, 1.85 s; the ten after it reach 121, past the two
  // seconds.
  checkpoint.harness.Step(110);
  EXPECT_FALSE(checkpoint.scanner->isScanComplete);
  checkpoint.harness.Step(10);
  EXPECT_TRUE(checkpoint.scanner->isScanComplete);
}

TEST(ScannerTemperatureController, looking_away_at_19_seconds_restarts_the_reading_with_the_hum_silent) {
  ExpectRestartAfterLookingAwayAt19Seconds<TemperatureCheckpoint>();
}

TEST(ScannerSineWaveController, looking_away_at_19_seconds_restarts_the_reading) {
  ExpectRestartAfterLookingAwayAt19Seconds<HeartCheckpoint>();
}

// Five seconds on the survivor would fit two readings, and the three seconds after looking away
// another one, so a count that stays at 1 shows that a finished reading is not repeated.
template <class Checkpoint>
void ExpectOneReportPerVisit() {
  Checkpoint checkpoint;
  checkpoint.Hold(5.0f);
  EXPECT_EQ(checkpoint.reports(), 1u);
  checkpoint.AimAway();
  checkpoint.Hold(0.5f);
  checkpoint.AimAt(checkpoint.inspected);
  checkpoint.Hold(3.0f);
  EXPECT_EQ(checkpoint.reports(), 1u);
  EXPECT_TRUE(checkpoint.scanner->isScanComplete);

  // The decision clears the record; the same pooled survivor back at the checkpoint is read anew.
  checkpoint.record->ClearRecordedSymptoms();
  // Checked before any step: clearing the record must reset the scanner within the call, not at
  // its next update.
  EXPECT_FALSE(checkpoint.scanner->isScanComplete);
  EXPECT_EQ(checkpoint.scanner->currentTargetRoot, nullptr);
  // The aim and the checkpoint slot are unchanged, so the new reading starts by itself. After 60
  // frames it is half done; 90 more bring it to 2.5 s and the second report.
  checkpoint.Hold(1.0f);
  EXPECT_EQ(checkpoint.reports(), 1u);
  checkpoint.Hold(1.5f);
  EXPECT_EQ(checkpoint.reports(), 2u);
}

TEST(ScannerTemperatureController, a_reading_is_reported_once_per_visit) {
  ExpectOneReportPerVisit<TemperatureCheckpoint>();
}

TEST(ScannerSineWaveController, a_reading_is_reported_once_per_visit) { ExpectOneReportPerVisit<HeartCheckpoint>(); }

template <class Checkpoint>
void ExpectOnlyTheCheckpointSurvivorRead() {
  Checkpoint checkpoint;
  checkpoint.AimAt(checkpoint.waiting);
  checkpoint.Hold(3.0f);
  // reports() matches only the inspected survivor's values, so the waiting survivor's are spelled
  // out here.
  EXPECT_EQ(checkpoint.harness.LoggedCount(engine::LogLevel::Info, "Scan complete. Recorded BPM: 150"), 0u);
  EXPECT_EQ(checkpoint.harness.LoggedCount(engine::LogLevel::Info, "Scan complete. Recorded Body Temperature: 36.4°C"),
            0u);
  EXPECT_FALSE(checkpoint.panel.root->activeSelf());
  EXPECT_FLOAT_EQ(checkpoint.record->BPMValue, 0.0f);
  EXPECT_FLOAT_EQ(checkpoint.record->temperatureValue, 0.0f);

  // Nobody at the checkpoint: nobody is read.
  checkpoint.line->currentAtCheckpoint = nullptr;
  checkpoint.AimAt(checkpoint.inspected);
  checkpoint.Hold(3.0f);
  EXPECT_EQ(checkpoint.reports(), 0u);
}

TEST(ScannerTemperatureController, only_the_survivor_at_the_checkpoint_is_read) {
  ExpectOnlyTheCheckpointSurvivorRead<TemperatureCheckpoint>();
}

TEST(ScannerSineWaveController, only_the_survivor_at_the_checkpoint_is_read) {
  ExpectOnlyTheCheckpointSurvivorRead<HeartCheckpoint>();
}

TEST(ScannerSineWaveController, the_wave_takes_the_heart_rate_shape_and_the_flat_line_off_the_survivor) {
  HeartCheckpoint checkpoint;
  auto screen = std::make_shared<engine::Material>("Screen");
  checkpoint.scanner->screenMaterial = screen;
  checkpoint.scanner->_mat = screen.get();
  struct Case {
    float bpm, frequency, beatStrength, centerBoost, beatInterval;
  };
  // The expected values follow t = (bpm - 60) / 130, held at 1 from 190 up. At 120, t = 0.4615, so
  // frequency is 1 + 1.88t = 1.8677, beat strength 0.4 + 0.8t = 0.7692 and boost 1 + 2.14t =
  // 1.9877. The interval is 60 / bpm and is not held: 199 keeps the shape of 190 but beats every
  // 0.3015 s.
  const Case cases[] = {
      {60.0f, 1.0f, 0.4f, 1.0f, 1.0f},
      {120.0f, 1.8677f, 0.7692f, 1.9877f, 0.5f},
      {190.0f, 2.88f, 1.2f, 3.14f, 0.3158f},
      {199.0f, 2.88f, 1.2f, 3.14f, 0.3015f},
  };
  for (const Case& c : cases) {
    checkpoint.scanner->SetWaveShaderValues(c.bpm);
    EXPECT_NEAR(screen->GetFloat("_Frequency"), c.frequency, 1e-3f) << c.bpm;
    EXPECT_NEAR(screen->GetFloat("_BeatStrength"), c.beatStrength, 1e-3f) << c.bpm;
    EXPECT_NEAR(screen->GetFloat("_CenterBoost"), c.centerBoost, 1e-3f) << c.bpm;
    EXPECT_NEAR(screen->GetFloat("_BeatInterval"), c.beatInterval, 1e-3f) << c.bpm;
    EXPECT_FLOAT_EQ(screen->GetFloat("_Amplitude"), 0.11f);
    EXPECT_FLOAT_EQ(screen->GetFloat("_ScrollSpeed"), 3.16f);
  }
  checkpoint.AimAway();
  checkpoint.harness.Step();
  // Off the survivor but still active, the screen keeps a small amplitude without beats; only
  // switching the scanner off takes amplitude and scrolling to zero.
  EXPECT_FLOAT_EQ(screen->GetFloat("_Amplitude"), 0.05f);
  EXPECT_FLOAT_EQ(screen->GetFloat("_BeatStrength"), 0.0f);
  checkpoint.scanner->scannerActive = false;
  checkpoint.harness.Step();
  EXPECT_FLOAT_EQ(screen->GetFloat("_Amplitude"), 0.0f);
  EXPECT_FLOAT_EQ(screen->GetFloat("_ScrollSpeed"), 0.0f);
}

TEST(ScannerSineWaveController, the_beat_ticks_at_the_survivors_rate_while_reading) {
  HeartCheckpoint checkpoint;
  checkpoint.inspected.symptoms->heartRate = 120;  // a beat every 0.5 s
  // Far longer than the 33 frames of this test, so the end of the reading cannot be what silences
  // the beat.
  checkpoint.scanner->scanTime = 10.0f;
  checkpoint.harness.Step();
  EXPECT_TRUE(checkpoint.sound->isPlaying());
  // Frame 11, 0.183 s: past the first beat's 0.1 s and well before the second at 0.5 s.
  checkpoint.harness.Step(10);  // the 0.1 s beat is over, the next one not yet due
  EXPECT_FALSE(checkpoint.sound->isPlaying());
  // Frame 33 falls inside the second beat, which sounds from about 0.5 to 0.6 s.
  checkpoint.harness.Step(22);  // 0.55 s: the second beat sounds
  EXPECT_TRUE(checkpoint.sound->isPlaying());
}

}  // namespace
