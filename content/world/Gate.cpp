// The walk-through scanner gate between the front of the line and the checkpoint: two posts and a
// beam, a red and a green lamp on top, and the trigger volume in the opening (on the gate object) that hears
// survivors. The gate's scanner lights the red lamp while the "GateScan" sound plays.

#include "content/sound/SoundEffects.h"
#include "content/world/GameLayers.h"
#include "content/world/WorldParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/inspection/GateScanner.h"

namespace content {
namespace {

constexpr engine::Vector3 kGatePlace{0.0f, 0.0f, -3.6f};
constexpr float kPostSpacing = 1.0f;  // post centre to the gate's middle; 1.75 m clear between the posts
constexpr float kHeight = 2.4f;

engine::AudioClipPtr GateScanSound() {
  static const engine::AudioClipPtr clip = content::sound::SoundEffects::Make().Find("GateScan");
  return clip;
}

}  // namespace

void BuildGate(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& gate = AddGroup(site, &root, "WalkThroughGate", kGatePlace);
  engine::Transform& g = gate.transform();
  for (float side : {-1.0f, 1.0f}) {
    AddBlock(site, g, side < 0.0f ? "Post_Left" : "Post_Right", {side * kPostSpacing, kHeight * 0.5f, 0.0f},
             {0.25f, kHeight, 0.5f}, site.paints.metal, Solidity::Obstacle);
  }
  AddBlock(site, g, "Beam", {0.0f, kHeight + 0.15f, 0.0f}, {kPostSpacing * 2.0f + 0.25f, 0.3f, 0.5f},
           site.paints.darkMetal, Solidity::Collider);
  AddBlock(site, g, "Stripe", {0.0f, kHeight + 0.15f, 0.255f}, {kPostSpacing * 2.0f, 0.08f, 0.01f}, site.paints.hazard,
           Solidity::None);

  // Each lamp has its own material, so lighting one changes nothing else. Green glows until a scan.
  const engine::MaterialPtr red = GlowPaint("GateRedLight", {0.45f, 0.06f, 0.05f}, {1.0f, 0.08f, 0.05f});
  red->DisableKeyword("_EMISSION");
  const engine::MaterialPtr green = GlowPaint("GateGreenLight", {0.06f, 0.40f, 0.10f}, {0.1f, 1.0f, 0.2f});
  auto& redLamp = AddBall(site, g, "RedLight", {-0.3f, kHeight + 0.38f, 0.0f}, 0.09f, red);
  auto& greenLamp = AddBall(site, g, "GreenLight", {0.3f, kHeight + 0.38f, 0.0f}, 0.09f, green);

  // The volume sits on the gate itself, so the gate's scanner hears what enters it.
  gate.SetLayer(GameLayers::kIgnoreRaycast);
  auto& trigger = gate.AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({kPostSpacing * 2.0f - 0.25f, kHeight - 0.1f, 0.9f});
  trigger.SetCenter({0.0f, (kHeight - 0.1f) * 0.5f, 0.0f});

  auto& scanAudio = gate.AddComponent<engine::AudioSource>();
  scanAudio.clip = GateScanSound();
  scanAudio.playOnAwake = false;
  scanAudio.spatialBlend = 1.0f;
  auto& scanner = gate.AddComponent<game::GateScanner>();
  scanner.redLightMaterial = red;
  scanner.greenLightMaterial = green;
  scanner.scanAudio = &scanAudio;

  // A floodlamp on each post, turned to the line: by night it lights the survivors waiting there.
  for (float side : {-1.0f, 1.0f}) {
    engine::Transform& lamp =
        AddGroup(site, &g, side < 0.0f ? "FloodLamp_Left" : "FloodLamp_Right", {side * kPostSpacing, kHeight, -0.3f})
            .transform();
    AddBlock(site, lamp, "Housing", {0.0f, 0.05f, 0.0f}, {0.22f, 0.14f, 0.12f}, site.paints.darkMetal, Solidity::None);
    AddBlock(site, lamp, "Lens", {0.0f, 0.05f, -0.065f}, {0.18f, 0.10f, 0.01f}, site.paints.lampGlow, Solidity::None);
    engine::GameObject& glow = AddGroup(site, &lamp, "Light", {0.0f, -0.1f, -0.6f});
    auto& light = glow.AddComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.93f, 0.80f};
    light.intensity = 0.5f;
    light.range = 6.0f;
    out.gateLamps.push_back(&light);
  }

  out.gate = &gate;
  out.gateTrigger = &trigger;
  out.gateRedLamp = redLamp.GetComponent<engine::MeshRenderer>();
  out.gateGreenLamp = greenLamp.GetComponent<engine::MeshRenderer>();
}

}  // namespace content
