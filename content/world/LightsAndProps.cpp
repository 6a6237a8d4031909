// The light of the scene (a low sun from behind the booth, the booth's ceiling lamp, street lights
// along the road), the surveillance monitor on the booth's counter, and a few props that make the
// checkpoint read as one: a parked truck, crates and sandbags.

#include <string>

#include "content/world/TimeOfDay.h"
#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Vector3;

// Alternating sides of the road, nearest first. Each lamp hangs over the road's edge.
constexpr Vector3 kStreetLights[] = {{4.6f, 0, -6.0f}, {-4.6f, 0, -12.0f}, {4.6f, 0, -22.0f}, {-4.6f, 0, -30.0f}};
constexpr float kPoleHeight = 5.5f;

engine::Light& AddLight(const Site& site, engine::Transform& parent, std::string name, const Vector3& position,
                        engine::Light::Type type) {
  engine::GameObject& object = AddGroup(site, &parent, std::move(name), position);
  auto& light = object.AddComponent<engine::Light>();
  light.type = type;
  return light;
}

engine::Light& AddStreetLight(const Site& site, engine::Transform& lights, int index, const Vector3& base) {
  engine::GameObject& pole = AddGroup(site, &lights, "StreetLight_" + std::to_string(index), base);
  engine::Transform& p = pole.transform();
  const float towardsRoad = base.x > 0 ? -1.0f : 1.0f;
  AddPost(site, p, "Pole", {0, 0, 0}, 0.09f, kPoleHeight, site.paints.darkMetal, Solidity::Obstacle);
  AddBlock(site, p, "Arm", {towardsRoad * 0.6f, kPoleHeight - 0.1f, 0}, {1.3f, 0.08f, 0.08f}, site.paints.darkMetal,
           Solidity::None);
  AddBlock(site, p, "Lamp", {towardsRoad * 1.15f, kPoleHeight - 0.2f, 0}, {0.45f, 0.12f, 0.25f}, site.paints.lampGlow,
           Solidity::None);
  engine::Light& light =
      AddLight(site, p, "Light", {towardsRoad * 1.15f, kPoleHeight - 0.4f, 0}, engine::Light::Type::Point);
  light.color = {1.0f, 0.86f, 0.62f};
  light.intensity = 1.0f;
  light.range = 12.0f;
  return light;
}

void BuildLights(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::Transform& lights = AddGroup(site, &root, "Lights").transform();
  // From behind and to the right of the booth, low, so survivors facing the window are lit in front.
  engine::Light& sun = AddLight(site, lights, "Sun", {0, 20.0f, 10.0f}, engine::Light::Type::Directional);
  sun.transform().SetLocalEulerAngles({-38.0f, 28.0f, 0.0f});
  sun.color = {1.0f, 0.93f, 0.82f};
  sun.intensity = 1.0f;
  sun.shadows = true;
  out.sun = &sun;

  engine::Light& lamp =
      AddLight(site, out.booth->transform(), "CeilingLamp",
               {0, WorldLayout::kBoothHeight - 0.3f, WorldLayout::kBoothDepth * 0.5f}, engine::Light::Type::Point);
  lamp.color = {1.0f, 0.95f, 0.85f};
  lamp.intensity = 0.8f;
  lamp.range = 4.5f;
  out.boothLamp = &lamp;

  for (size_t i = 0; i < std::size(kStreetLights); ++i) {
    out.streetLights.push_back(&AddStreetLight(site, lights, static_cast<int>(i), kStreetLights[i]));
  }

  auto& timeOfDay = lights.gameObject().AddComponent<TimeOfDay>();
  timeOfDay.sun = &sun;
  timeOfDay.lamps = out.streetLights;
  timeOfDay.lamps.insert(timeOfDay.lamps.end(), out.gateLamps.begin(), out.gateLamps.end());
  timeOfDay.lampGlow = site.paints.lampGlow;
  timeOfDay.postEffect = out.postEffect;
  out.timeOfDay = &timeOfDay;
}

// On the counter to the left, turned towards the player; the screen shows the zone cameras.
void BuildMonitor(const Site& site, CheckpointWorld& out) {
  engine::GameObject& monitor =
      AddGroup(site, &out.booth->transform(), "SurveillanceMonitor", {-0.9f, WorldLayout::kWindowSill, 0.36f}, 35.0f);
  engine::Transform& m = monitor.transform();
  AddBlock(site, m, "Stand", {0, 0.05f, 0}, {0.08f, 0.1f, 0.08f}, site.paints.darkMetal, Solidity::None);
  AddBlock(site, m, "Case", {0, 0.25f, 0}, {0.44f, 0.30f, 0.07f}, site.paints.darkMetal, Solidity::Collider);
  engine::GameObject& screen =
      AddBlock(site, m, "Screen", {0, 0.25f, 0.037f}, {0.39f, 0.25f, 0.005f}, site.paints.screenGlow, Solidity::None);
  out.surveillanceMonitor = &monitor;
  out.monitorScreen = screen.GetComponent<engine::MeshRenderer>();
}

void BuildProps(const Site& site, engine::Transform& root) {
  engine::Transform& props = AddGroup(site, &root, "Props").transform();
  // A truck parked beside the road, outside the perimeter.
  engine::Transform& truck = AddGroup(site, &props, "Truck", {-7.5f, 0, -24.0f}, 8.0f).transform();
  AddBlock(site, truck, "Bed", {0, 1.3f, 1.0f}, {2.4f, 1.8f, 4.6f}, site.paints.sleeve, Solidity::Obstacle);
  AddBlock(site, truck, "Cab", {0, 1.1f, -2.1f}, {2.3f, 1.6f, 1.6f}, site.paints.sleeve, Solidity::Obstacle);
  for (float z : {-2.0f, 1.8f}) {
    for (float x : {-1.15f, 1.15f}) {
      engine::GameObject& wheel =
          AddPost(site, truck, "Wheel", {x, 0.45f, z}, 0.45f, 0.3f, site.paints.darkMetal, Solidity::None);
      wheel.transform().SetLocalEulerAngles({0, 0, 90.0f});
    }
  }
  // Crates by the quarantine block and sandbags round the tower's foot.
  const Vector3 crates[] = {{-6.0f, 0.45f, 1.5f}, {-6.2f, 0.45f, 0.4f}, {-6.1f, 1.3f, 1.0f}};
  for (size_t i = 0; i < std::size(crates); ++i) {
    AddBlock(site, props, "Crate_" + std::to_string(i), crates[i], {0.9f, 0.9f, 0.9f}, site.paints.wood,
             Solidity::Obstacle, 10.0f * static_cast<float>(i));
  }
  AddBlock(site, props, "Sandbags_Tower", {7.5f, 0.35f, -12.3f}, {4.0f, 0.7f, 0.7f}, site.paints.sandbag,
           Solidity::Obstacle);
}

}  // namespace

void BuildLightsAndProps(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  BuildLights(site, root, out);
  BuildMonitor(site, out);
  BuildProps(site, root);
}

}  // namespace content
