#pragma once
// The small pieces the checkpoint's world is built from: named groups and places, painted blocks,
// posts and balls, walls between two points, and the paints they share.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace content {

// What a solid thing does besides being drawn.
enum class Solidity {
  None,      // drawn only
  Collider,  // stops ray casts and bullets; survivors may walk over or through it
  Obstacle,  // also cut out of the walkable ground, so survivors walk round it
};

// One material per surface kind, shared by everything of that kind.
struct WorldPaints {
  engine::MaterialPtr dirt, concrete, asphalt, roadMarking, groundMarking;
  engine::MaterialPtr boothWall, boothTrim, roof, counter, glass;
  engine::MaterialPtr metal, darkMetal, rope, hazard;
  engine::MaterialPtr quarantineWall, liquidationWall, safeFence, doorLeaf;
  engine::MaterialPtr wood, sandbag, skin, sleeve, toolBody, toolGlow;
  engine::MaterialPtr lampGlow, screenGlow;
};
WorldPaints MakeWorldPaints();

// An opaque lit material of one colour.
engine::MaterialPtr Paint(std::string name, const engine::Color& color);
// A lit material that also glows with `glow` (its "_EMISSION" keyword on).
engine::MaterialPtr GlowPaint(std::string name, const engine::Color& color, const engine::Color& glow);

// The world a part is built into, and the paints it uses.
struct Site {
  engine::World& world;
  const WorldPaints& paints;
};

// An empty object at `position` (in the parent's space), turned by `yaw` degrees about Y.
engine::GameObject& AddGroup(const Site& site, engine::Transform* parent, std::string name,
                             const engine::Vector3& position = {0.0f, 0.0f, 0.0f}, float yaw = 0.0f);
// A named place (position and facing) for later game code to read.
engine::Transform& AddPlace(const Site& site, engine::Transform& parent, std::string name,
                            const engine::Vector3& position, float yaw);

// A box of `size` centred on `center`, turned by `yaw` about Y.
engine::GameObject& AddBlock(const Site& site, engine::Transform& parent, std::string name,
                             const engine::Vector3& center, const engine::Vector3& size,
                             const engine::MaterialPtr& paint, Solidity solidity, float yaw = 0.0f);
// An upright cylinder standing on `base`.
engine::GameObject& AddPost(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& base,
                            float radius, float height, const engine::MaterialPtr& paint, Solidity solidity);
// A sphere centred on `center`, drawn only.
engine::GameObject& AddBall(const Site& site, engine::Transform& parent, std::string name,
                            const engine::Vector3& center, float radius, const engine::MaterialPtr& paint);
// A box from `from` to `to` (y ignored) whose bottom is `bottom` above the ground: `height` tall and
// `thickness` thick (a beam, a rope, a wall).
engine::GameObject& AddSpan(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& from,
                            const engine::Vector3& to, float bottom, float height, float thickness,
                            const engine::MaterialPtr& paint, Solidity solidity);
// A wall standing on the ground from `from` to `to`; survivors walk round it.
engine::GameObject& AddWall(const Site& site, engine::Transform& parent, std::string name, const engine::Vector3& from,
                            const engine::Vector3& to, float height, float thickness, const engine::MaterialPtr& paint);

}  // namespace content
