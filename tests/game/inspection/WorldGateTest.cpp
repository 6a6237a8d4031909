// The checkpoint world's gate carries its scanner: the lamp materials of its two lamps and the
// "GateScan" sound, and a survivor walking through lights the red lamp for the sound's length.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/inspection/GateScanner.h"
#include "tests/content/WorldFixture.h"

namespace {

using WorldGate = testing_support::CheckpointWorldFixture;

TEST_F(WorldGate, a_survivor_walking_through_the_gate_lights_the_red_lamp_for_the_scan_sound) {
  auto* scanner = built.gate->GetComponent<game::GateScanner>();
  ASSERT_NE(scanner, nullptr);
  ASSERT_NE(scanner->scanAudio, nullptr);
  ASSERT_TRUE(scanner->scanAudio->clip);
  EXPECT_EQ(scanner->scanAudio->clip->name(), "GateScan");
  EXPECT_EQ(scanner->redLightMaterial, built.gateRedLamp->sharedMaterial());
  EXPECT_EQ(scanner->greenLightMaterial, built.gateGreenLamp->sharedMaterial());
  EXPECT_TRUE(scanner->greenLightMaterial->IsKeywordEnabled("_EMISSION"));  // lit before the first scan
  EXPECT_FALSE(scanner->redLightMaterial->IsKeywordEnabled("_EMISSION"));

  engine::GameObject& survivor = harness.world().CreateObject("Survivor");
  survivor.SetTag("NPC");
  survivor.AddComponent<engine::CapsuleCollider>();
  survivor.transform().SetPosition(built.gate->transform().position() + engine::Vector3{0.0f, 1.0f, 3.0f});
  harness.Step();
  survivor.transform().SetPosition(built.gate->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f});
  harness.Step(3);
  EXPECT_TRUE(scanner->redLightMaterial->IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(scanner->greenLightMaterial->IsKeywordEnabled("_EMISSION"));
  harness.StepSeconds(scanner->scanAudio->clip->length() + 0.1f);
  EXPECT_FALSE(scanner->redLightMaterial->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(scanner->greenLightMaterial->IsKeywordEnabled("_EMISSION"));
}

}  // namespace
