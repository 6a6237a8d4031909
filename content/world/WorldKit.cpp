/*
 * Builds named, painted and optionally solid objects under a parent transform. Every object starts
 * in AddGroup; drawn shapes go on through AddDrawn, which adds mesh and material, and blocks and
 * posts then through MakeSolid, which adds the collider and the navigation obstacle. Spans and
 * walls are blocks whose centre, length and yaw are worked out from two points. Positions are in
 * the parent's space, and materials are shared between objects, not copied.
 */
#include "content/world/WorldKit.h"

#include <algorithm>
#include <cmath>

#include "content/world/GameLayers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"

namespace content {

engine::MaterialPtr Paint(std::string name, const engine::Color& color) {
  auto material = std::make_shared<engine::Material>(std::move(name));
  material->SetColor(color);
  return material;
}

// An ordinary Paint with an emission colour added, under the same property that TimeOfDay reads
// and scales on its lampGlow material.
engine::MaterialPtr GlowPaint(std::string name, const engine::Color& color, const engine::Color& glow) {
  engine::MaterialPtr material = Paint(std::move(name), color);
  material->SetColor(engine::ShaderNames::kEmissionColor, glow);
  material->EnableKeyword(engine::ShaderNames::kEmissionKeyword);
  return material;
}

// Each call makes a fresh set of materials. Within one set, changing a material changes everything
// painted with it.
WorldPaints MakeWorldPaints() {
  WorldPaints p;
  p.dirt = Paint("Dirt", {0.42f, 0.40f, 0.31f});
  p.concrete = Paint("Concrete", {0.46f, 0.46f, 0.45f});
  p.asphalt = Paint("Asphalt", {0.20f, 0.21f, 0.23f});
  p.roadMarking = Paint("RoadMarking", {0.92f, 0.92f, 0.88f});
  p.groundMarking = Paint("GroundMarking", {0.95f, 0.78f, 0.10f});
  p.boothWall = Paint("BoothWall", {0.80f, 0.76f, 0.62f});
  p.boothTrim = Paint("BoothTrim", {0.24f, 0.33f, 0.28f});
  p.roof = Paint("Roof", {0.30f, 0.30f, 0.32f});
  p.counter = Paint("Counter", {0.45f, 0.33f, 0.22f});
  p.glass = Paint("Glass", {0.70f, 0.85f, 0.95f, 0.12f});
  // With an alpha of 0.12 the pane has to be drawn after the opaque things behind it, so it is
  // moved to the transparent queue; the other paints keep their default queue.
  p.glass->SetRenderQueue(engine::Material::kTransparentQueue);
  p.metal = Paint("Metal", {0.55f, 0.57f, 0.60f});
  p.darkMetal = Paint("DarkMetal", {0.16f, 0.17f, 0.19f});
  p.rope = Paint("Rope", {0.80f, 0.12f, 0.10f});
  p.hazard = Paint("Hazard", {0.90f, 0.62f, 0.08f});
  p.quarantineWall = Paint("QuarantineWall", {0.25f, 0.45f, 0.70f});
  p.liquidationWall = Paint("LiquidationWall", {0.55f, 0.16f, 0.14f});
  p.safeFence = Paint("SafeFence", {0.28f, 0.55f, 0.30f});
  p.doorLeaf = Paint("DoorLeaf", {0.36f, 0.38f, 0.40f});
  p.wood = Paint("Wood", {0.50f, 0.36f, 0.22f});
  p.sandbag = Paint("Sandbag", {0.62f, 0.55f, 0.38f});
  p.skin = Paint("Skin", {0.85f, 0.64f, 0.50f});
  p.sleeve = Paint("Sleeve", {0.22f, 0.28f, 0.20f});
  p.toolBody = Paint("ToolBody", {0.12f, 0.13f, 0.15f});
  p.toolGlow = GlowPaint("ToolGlow", {0.2f, 0.9f, 0.5f}, {0.1f, 0.8f, 0.4f});
  p.lampGlow = GlowPaint("LampGlow", {1.0f, 0.92f, 0.70f}, {1.0f, 0.85f, 0.55f});
  p.screenGlow = GlowPaint("ScreenGlow", {0.06f, 0.12f, 0.12f}, {0.05f, 0.20f, 0.17f});
  return p;
}

engine::GameObject& AddGroup(const Site& site, engine::Transform* parent, std::string name,
                             const engine::Vector3& position, float yaw) {
  engine::GameObject& group = site.world.CreateObject(std::move(name), parent);
  group.transform().SetLocalPosition(position);
  // Only yaw is set. A caller that wants a tilt sets the angles again afterwards, as the barrier's
  // spikes do, and that replaces this yaw as well.
  group.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  return group;
}

// A group with nothing drawn or solid in it. It hands back the transform itself, so callers can
// keep its address, as the tower and zombie places do.
engine::Transform& AddPlace(const Site& site, engine::Transform& parent, std::string name,
                            const engine::Vector3& position, float yaw) {
  return AddGroup(site, &parent, std::move(name), position, yaw).transform();
}

namespace {

// The shared step for every visible shape: an unturned group with a mesh and a paint, but no
// collider. Callers add yaw and solidity themselves.
engine::GameObject& AddDrawn(const Site& site, engine::Transform& parent, std::string name,
                             const engine::Vector3& position, engine::MeshPtr mesh, const engine::MaterialPtr& paint) {
  engine::GameObject& object = AddGroup(site, &parent, std::move(name), position);
  object.AddComponent<engine::MeshFilter>(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>(paint);
  return object;
}

// Navigation cells are 0.15 m across and an obstacle cuts only the cells whose centres it covers, so a
// thin fence or rope is cut as at least this wide.
constexpr float kThinnestObstacle = 0.3f;

// A box collider (and obstacle) of `size` round the object's origin, offset by `center`.
void MakeSolid(engine::GameObject& object, const engine::Vector3& center, const engine::Vector3& size,
               Solidity solidity) {
  // Drawn-only things stop here and keep the layer they were created with.
  if (solidity == Solidity::None) return;
  object.SetLayer(GameLayers::kEnvironment);
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.SetSize(size);
  collider.SetCenter(center);
  // Collider ends here; only Obstacle goes on to cut the walkable ground.
  if (solidity != Solidity::Obstacle) return;
  auto& obstacle = object.AddComponent<engine::NavMeshObstacle>();
  obstacle.center = center;
  // Only the two horizontal sizes are widened, and only for navigation; the collider keeps the
  // true size. A rope 0.05 thick is cut as 0.3, while a wall 0.4 thick stays 0.4.
  obstacle.size = {std::max(size.x, kThinnestObstacle), size.y, std::max(size.z, kThinnestObstacle)};
}

}  // namespace

engine::GameObject& AddBlock(const Site& site, engine::Transform& parent, std::string name,
                             const engine::Vector3& center, const engine::Vector3& size,
                             const engine::MaterialPtr& paint, Solidity solidity, float yaw) {
  // The size goes into the mesh and not into the transform's scale, so the collider below can take
  // the same numbers and children of the block are not stretched.
  engine::GameObject& block = AddDrawn(site, parent, std::move(name), center, engine::MeshBuilders::Box(size), paint);
  block.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  // The object's origin already sits at the block's centre, so the collider needs no offset.
  MakeSolid(block, {0.0f, 0.0f, 0.0f}, size, solidity);
  return block;
}

engine::GameObject& AddPost(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& base,
                            float radius, float height, const engine::MaterialPtr& paint, Solidity solidity) {
  // The origin is at half height, not at the foot: a post 1.8 tall with its base at 3.8 is placed
  // at 4.7.
  const engine::Vector3 center = base + engine::Vector3{0.0f, height * 0.5f, 0.0f};
  engine::GameObject& post =
      AddDrawn(site, parent, std::move(name), center, engine::MeshBuilders::Cylinder(radius, height, 10), paint);
  // The collider is a square box round the cylinder, so its corners reach slightly past the round
  // surface. A radius of 0.14 gives a box 0.28 wide.
  MakeSolid(post, {0.0f, 0.0f, 0.0f}, {radius * 2.0f, height, radius * 2.0f}, solidity);
  return post;
}

// Skips MakeSolid, so a ball gets neither a collider nor the environment layer.
engine::GameObject& AddBall(const Site& site, engine::Transform& parent, std::string name,
                            const engine::Vector3& center, float radius, const engine::MaterialPtr& paint) {
  return AddDrawn(site, parent, std::move(name), center, engine::MeshBuilders::Sphere(radius, 12, 8), paint);
}

// The box is laid along its own X axis and then turned, so length is its X size and thickness its
// Z size.
engine::GameObject& AddSpan(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& from,
                            const engine::Vector3& to, float bottom, float height, float thickness,
                            const engine::MaterialPtr& paint, Solidity solidity) {
  // Height differences are dropped, so the span is always level and its length is measured on the
  // ground. Two equal points give a length of 0.
  const engine::Vector3 along{to.x - from.x, 0.0f, to.z - from.z};
  // From (0, 0, 0) to (0, 0, 4) the length is 4 and the yaw below is -90, which turns +X to +Z.
  const float length = std::sqrt(along.x * along.x + along.z * along.z);
  // A yaw of θ carries +X to (cos θ, 0, -sin θ).
  const float yaw = glm::degrees(std::atan2(-along.z, along.x));
  // Halfway between the points, raised by half the height because a block is placed by its centre:
  // a wall 2.5 tall on the ground is centred at 1.25.
  const engine::Vector3 center{(from.x + to.x) * 0.5f, bottom + height * 0.5f, (from.z + to.z) * 0.5f};
  return AddBlock(site, parent, std::move(name), center, {length, height, thickness}, paint, solidity, yaw);
}

engine::GameObject& AddWall(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& from,
                            const engine::Vector3& to, float height, float thickness,
                            const engine::MaterialPtr& paint) {
  // Always an obstacle, so even a wall thinner than 0.3 cuts the walkable ground at that width.
  return AddSpan(site, parent, std::move(name), from, to, 0.0f, height, thickness, paint, Solidity::Obstacle);
}

}  // namespace content
