// The walk-through gate against real trigger volumes: survivors walking in start one scan at a time,
// the lamps follow the scan sound, and other colliders are not scanned.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "game/inspection/GateScanner.h"
#include "tests/support/Harness.h"

using engine::Vector3;
using game::GateScanner;
using testing_support::Harness;

namespace {

// Moves tagged capsules in and out of a gate's trigger box, steps the world, and reads the
// scanner's flag and its two lamps. A lamp counts as lit while its material has the emission
// keyword: red during a scan, green otherwise. Moves are followed by steps before anything is
// checked, because the gate reacts to them as the world runs. The length of the sound given to the
// gate sets how long red should last.
constexpr Vector3 kOutside{0.0f, 1.0f, 10.0f};
// The centre of the trigger box, which reaches from -0.5 to 0.5 along z; the outside point at z 10
// is well clear of it.
constexpr Vector3 kInside{0.0f, 1.0f, 0.0f};

struct Gate {
  Harness harness;
  GateScanner* scanner = nullptr;
  // The scanner is handed these same material objects, so a keyword it switches can be read here.
  engine::MaterialPtr red = std::make_shared<engine::Material>("Red");
  engine::MaterialPtr green = std::make_shared<engine::Material>("Green");

  // A gate whose scan sound lasts `soundSeconds`; with `withSource` false it has no sound at all.
  explicit Gate(float soundSeconds, bool withSource = true) {
    // Starts the lamps in their idle state, green lit and red dark.
    green->EnableKeyword("_EMISSION");
    engine::World& world = harness.world();
    world.BeginBuild();
    engine::GameObject& gate = world.CreateObject("Gate");
    auto& trigger = gate.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({2.0f, 2.0f, 1.0f});
    trigger.SetCenter({0.0f, 1.0f, 0.0f});
    scanner = &gate.AddComponent<GateScanner>();
    scanner->redLightMaterial = red;
    scanner->greenLightMaterial = green;
    if (withSource) {
      auto& audio = gate.AddComponent<engine::AudioSource>();
      // The sound must start because of a scan, not because the world started.
      audio.playOnAwake = false;
      // A length of 0 leaves the source without a clip, which is a different case from having no
      // source.
      if (soundSeconds > 0.0f) {
        // Silent samples at 1000 a second: 2.0 seconds makes 2000 of them.
        audio.clip =
            engine::AudioClip::Create("GateScan", std::vector<float>(static_cast<size_t>(soundSeconds * 1000)), 1000);
      }
      scanner->scanAudio = &audio;
    }
    world.EndBuild();
    harness.Step();
  }

  engine::GameObject& Walker(const char* tag) {
    engine::GameObject& walker = harness.world().CreateObject("Walker");
    walker.SetTag(tag);
    // Set before the collider is added, so the collider first appears outside the gate.
    walker.transform().SetPosition(kOutside);
    walker.AddComponent<engine::CapsuleCollider>();
    return walker;
  }

  bool RedLit() const { return red->IsKeywordEnabled("_EMISSION"); }
  bool GreenLit() const { return green->IsKeywordEnabled("_EMISSION"); }
};

// Steps until the red lamp goes out; the seconds it stayed lit.
float SecondsUntilRedGoesOut(Gate& gate, float limit) {
  float seconds = 0.0f;
  // The limit ends the loop if red never goes out; the result is exact to about one frame.
  while (gate.RedLit() && seconds < limit) {
    gate.harness.Step();
    seconds += Harness::kFrameTime;
  }
  return seconds;
}

TEST(GateScanner, two_survivors_half_a_second_apart_give_one_scan_of_the_sound_length) {
  Gate gate(2.0f);
  engine::GameObject& first = gate.Walker("NPC");
  engine::GameObject& second = gate.Walker("NPC");
  gate.harness.Step();

  first.transform().SetPosition(kInside);
  gate.harness.Step(2);
  ASSERT_TRUE(gate.scanner->isScanning);
  EXPECT_TRUE(gate.RedLit());
  EXPECT_FALSE(gate.GreenLit());
  EXPECT_TRUE(gate.scanner->scanAudio->isPlaying());

  gate.harness.StepSeconds(0.5f);
  second.transform().SetPosition(kInside);
  // Should be near 1.47: 2 seconds less the half second and the two steps already spent. Had the
  // second survivor restarted the scan, the total would come to about 2.5.
  const float redAfterSecond = SecondsUntilRedGoesOut(gate, 5.0f);
  // The red lamp lasted the sound's 2 seconds from the first survivor; the second queued nothing.
  EXPECT_NEAR(0.5f + 2.0f / 60.0f + redAfterSecond, 2.0f, 0.05f);
  EXPECT_TRUE(gate.GreenLit());
  EXPECT_FALSE(gate.scanner->isScanning);
  // Both survivors still stand inside, so a gate that scanned on presence rather than entry would
  // be red again by the end of this wait.
  gate.harness.StepSeconds(3.0f);
  EXPECT_FALSE(gate.RedLit());
  EXPECT_FALSE(gate.scanner->isScanning);

  // Walking out and in again is a new scan.
  first.transform().SetPosition(kOutside);
  // These steps let the gate see the survivor outside; with both moves in one frame there would be
  // no new entry.
  gate.harness.Step(2);
  first.transform().SetPosition(kInside);
  gate.harness.Step(2);
  EXPECT_TRUE(gate.RedLit());
}

// These walkers have the same collider and take the same path as survivors, so the tag is all that
// sets them apart.
TEST(GateScanner, colliders_that_are_not_survivors_never_start_a_scan) {
  Gate gate(2.0f);
  engine::GameObject& zombie = gate.Walker("Zombie");
  engine::GameObject& untagged = gate.Walker("Untagged");
  gate.harness.Step();
  zombie.transform().SetPosition(kInside);
  untagged.transform().SetPosition(kInside);
  gate.harness.Step(5);
  EXPECT_FALSE(gate.scanner->isScanning);
  EXPECT_FALSE(gate.RedLit());
  EXPECT_TRUE(gate.GreenLit());
}

TEST(GateScanner, a_gate_without_sound_or_clip_ends_each_scan_at_once_and_can_scan_again) {
  for (const bool withSource : {false, true}) {
    SCOPED_TRACE(withSource ? "source without a clip" : "no source");
    Gate gate(0.0f, withSource);
    engine::GameObject& survivor = gate.Walker("NPC");
    gate.harness.Step();
    // The second visit shows that the first scan really ended and left the gate ready.
    for (int visit = 0; visit < 2; ++visit) {
      survivor.transform().SetPosition(kInside);
      gate.harness.Step(4);
      EXPECT_FALSE(gate.scanner->isScanning);
      EXPECT_FALSE(gate.RedLit());
      EXPECT_TRUE(gate.GreenLit());
      survivor.transform().SetPosition(kOutside);
      gate.harness.Step(2);
    }
    // Two visits but one warning: it is given once per gate, not once per scan. Each pass has its
    // own harness, so the count starts from zero.
    EXPECT_EQ(gate.harness.LoggedCount(engine::LogLevel::Warning,
                                       "[GateScanner] Gate 'Gate' has no scan sound; its scans end at once"),
              1u);
  }
}

}  // namespace
