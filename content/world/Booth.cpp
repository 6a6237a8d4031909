// The inspection booth: walls round the player, a wide window in the front wall looking down the road,
// the counter under it and a flat roof. Survivors walk round it.

#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace content {

using namespace WorldLayout;

namespace {

// Wall blocks are placed by their centres, so half of this is taken off to keep their outer faces
// on the booth's footprint.
constexpr float kWall = 0.12f;  // wall thickness

void BuildFrontWall(const Site& site, engine::Transform& booth) {
  const float width = kBoothHalfWidth * 2.0f;
  // The front wall fills z 0 to kWall, with its outer face at z 0; outside is -Z and the room runs
  // towards +Z.
  const float z = kWall * 0.5f;
  // What is left of the wall on each side of the window, so the window must be narrower than the
  // booth. With half widths of 1.5 and 1.0, each post is 0.5 wide, centred at 1.25, and spans 1.0
  // to 1.5.
  const float postWidth = kBoothHalfWidth - kWindowHalfWidth;
  const float windowHeight = kWindowTop - kWindowSill;
  AddBlock(site, booth, "FrontWall_Below", {0.0f, kWindowSill * 0.5f, z}, {width, kWindowSill, kWall},
           site.paints.boothWall, Solidity::Collider);
  AddBlock(site, booth, "FrontWall_Above", {0.0f, (kWindowTop + kBoothHeight) * 0.5f, z},
           {width, kBoothHeight - kWindowTop, kWall}, site.paints.boothWall, Solidity::Collider);
  for (float side : {-1.0f, 1.0f}) {
    AddBlock(site, booth, side < 0.0f ? "WindowPost_Left" : "WindowPost_Right",
             {side * (kWindowHalfWidth + postWidth * 0.5f), (kWindowSill + kWindowTop) * 0.5f, z},
             {postWidth, windowHeight, kWall}, site.paints.boothWall, Solidity::Collider);
  }
  // A dark frame round the pane, so the window reads from inside and out.
  AddBlock(site, booth, "WindowFrame_Sill", {0.0f, kWindowSill + 0.02f, z - 0.02f},
           {kWindowHalfWidth * 2.0f + 0.1f, 0.05f, kWall + 0.06f}, site.paints.boothTrim, Solidity::None);
  // The depth of 0.18 is centred at z 0.04, so the frame stands out 5 cm outside and 1 cm inside.
  AddBlock(site, booth, "WindowFrame_Top", {0.0f, kWindowTop - 0.02f, z - 0.02f},
           {kWindowHalfWidth * 2.0f + 0.1f, 0.05f, kWall + 0.06f}, site.paints.boothTrim, Solidity::None);
  // The pane lets scanner rays and bullets through: it has no collider.
  AddBlock(site, booth, "WindowGlass", {0.0f, (kWindowSill + kWindowTop) * 0.5f, z},
           {kWindowHalfWidth * 2.0f, windowHeight, 0.02f}, site.paints.glass, Solidity::None);
}

void BuildShell(const Site& site, engine::Transform& booth) {
  const float width = kBoothHalfWidth * 2.0f;
  AddBlock(site, booth, "BackWall", {0.0f, kBoothHeight * 0.5f, kBoothDepth - kWall * 0.5f},
           {width, kBoothHeight, kWall}, site.paints.boothWall, Solidity::Collider);
  // The side walls run the full depth and overlap the front and back walls at the corners, leaving
  // no gap.
  for (float side : {-1.0f, 1.0f}) {
    AddBlock(site, booth, side < 0.0f ? "SideWall_Left" : "SideWall_Right",
             {side * (kBoothHalfWidth - kWall * 0.5f), kBoothHeight * 0.5f, kBoothDepth * 0.5f},
             {kWall, kBoothHeight, kBoothDepth}, site.paints.boothWall, Solidity::Collider);
  }
  // The underside rests exactly at kBoothHeight. Shifted 0.1 forward, the roof overhangs 0.4 at
  // the front, 0.2 at the back and 0.25 at each side.
  AddBlock(site, booth, "Roof", {0.0f, kBoothHeight + 0.1f, kBoothDepth * 0.5f - 0.1f},
           {width + 0.5f, 0.2f, kBoothDepth + 0.6f}, site.paints.roof, Solidity::Collider);
  AddBlock(site, booth, "Floor", {0.0f, 0.02f, kBoothDepth * 0.5f}, {width - 0.1f, 0.04f, kBoothDepth - 0.1f},
           site.paints.wood, Solidity::None);
  // Spans z -0.01 to 0, lying against the wall's outer face without sinking into it.
  AddBlock(site, booth, "Stripe", {0.0f, 0.15f, -0.005f}, {width, 0.3f, 0.01f}, site.paints.hazard, Solidity::None);
}

void BuildCounter(const Site& site, engine::Transform& booth) {
  // Half the 0.06 thickness is taken off the sill height, so the top is level with the sill.
  AddBlock(site, booth, "Counter", {0.0f, kWindowSill - 0.03f, kWall + 0.28f},
           {kBoothHalfWidth * 2.0f - 2.0f * kWall, 0.06f, 0.55f}, site.paints.counter, Solidity::Collider);
  // Reaches from the ground to the counter's underside, set back 1.5 cm from its edge.
  AddBlock(site, booth, "CounterFront", {0.0f, (kWindowSill - 0.06f) * 0.5f, kWall + 0.52f},
           {kBoothHalfWidth * 2.0f - 2.0f * kWall, kWindowSill - 0.06f, 0.04f}, site.paints.boothTrim, Solidity::None);
}

}  // namespace

void BuildBooth(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& booth = AddGroup(site, &root, "Booth");
  // One box over the whole footprint, so paths go round the booth and not through it.
  auto& obstacle = booth.AddComponent<engine::NavMeshObstacle>();
  obstacle.center = {0.0f, kBoothHeight * 0.5f, kBoothDepth * 0.5f};
  obstacle.size = {kBoothHalfWidth * 2.0f, kBoothHeight, kBoothDepth};
  BuildFrontWall(site, booth.transform());
  BuildShell(site, booth.transform());
  BuildCounter(site, booth.transform());
  out.booth = &booth;
}

}  // namespace content
