// The three zones a survivor is sent to, each with its walk from the checkpoint: quarantine, a walled
// blue block to the left with a single door; liquidation, a walled red yard to the right with a double
// door, out of sight of the booth; the safe zone, a fenced green camp behind the booth with a double
// gate. The escorts wait near the checkpoint and walk with survivors to quarantine and liquidation.

#include <cmath>
#include <span>
#include <string>

#include "content/world/Doors.h"
#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"

namespace content {
namespace {

using engine::Vector3;

constexpr float kBlockWallHeight = 3.2f;
constexpr float kBlockWall = 0.25f;
constexpr float kFenceHeight = 2.2f;

// The quarantine block spans x from -16 to -8 and z from -6 to 2; liquidation is its mirror image.
constexpr float kBlockNear = 8.0f;
constexpr float kBlockFar = 16.0f;
constexpr float kBlockFront = -6.0f;
constexpr float kBlockBack = 2.0f;
constexpr float kDoorZ = -2.0f;
// The safe zone's fence spans x from -8 to 8 and z from 6 to 18, its gate at x = 3.5.
constexpr float kSafeHalfWidth = 8.0f;
constexpr float kSafeFront = 6.0f;
constexpr float kSafeBack = 18.0f;
constexpr float kSafeGateX = 3.5f;

// The facing of someone walking from `from` to `to`: yaw θ carries -Z to (-sin θ, 0, -cos θ).
float TravelYaw(const Vector3& from, const Vector3& to) {
  return glm::degrees(std::atan2(-(to.x - from.x), -(to.z - from.z)));
}

ZonePath AddPath(const Site& site, engine::Transform& zones, const std::string& name, const Vector3& start,
                 std::span<const Vector3> points) {
  ZonePath path;
  path.root = &AddGroup(site, &zones, name);
  Vector3 previous = start;
  for (size_t i = 0; i < points.size(); ++i) {
    path.waypoints.push_back(&AddPlace(site, path.root->transform(), "Waypoint_" + std::to_string(i), points[i],
                                       TravelYaw(previous, points[i])));
    previous = points[i];
  }
  return path;
}

// A walled block on the side `side` (-1 left, +1 right) with a door in the wall facing the checkpoint.
engine::GameObject& AddWalledBlock(const Site& site, engine::Transform& zones, const std::string& name, float side,
                                   const engine::MaterialPtr& paint, float doorWidth) {
  engine::GameObject& block = AddGroup(site, &zones, name);
  engine::Transform& b = block.transform();
  const float nearX = side * kBlockNear;
  const float farX = side * kBlockFar;
  const float halfDoor = doorWidth * 0.5f;
  AddWall(site, b, "Wall_Front", {nearX, 0, kBlockFront}, {farX, 0, kBlockFront}, kBlockWallHeight, kBlockWall, paint);
  AddWall(site, b, "Wall_Back", {nearX, 0, kBlockBack}, {farX, 0, kBlockBack}, kBlockWallHeight, kBlockWall, paint);
  AddWall(site, b, "Wall_Far", {farX, 0, kBlockFront}, {farX, 0, kBlockBack}, kBlockWallHeight, kBlockWall, paint);
  AddWall(site, b, "Wall_Near_Front", {nearX, 0, kBlockFront}, {nearX, 0, kDoorZ - halfDoor}, kBlockWallHeight,
          kBlockWall, paint);
  AddWall(site, b, "Wall_Near_Back", {nearX, 0, kDoorZ + halfDoor}, {nearX, 0, kBlockBack}, kBlockWallHeight,
          kBlockWall, paint);
  return block;
}

void BuildQuarantine(const Site& site, engine::Transform& zones, CheckpointWorld& out) {
  constexpr float kDoorWidth = 1.8f;
  engine::GameObject& block =
      AddWalledBlock(site, zones, "QuarantineBlock", -1.0f, site.paints.quarantineWall, kDoorWidth);
  constexpr Vector3 kPath[] = {{-3.0f, 0, -2.0f}, {-6.2f, 0, kDoorZ}, {-9.8f, 0, kDoorZ}, {-13.0f, 0, -0.5f}};
  out.quarantinePath = AddPath(site, zones, "Path_Quarantine", WorldLayout::kCheckPoint, kPath);
  out.quarantinePath.door =
      AddDoor(site, block.transform(), {"Door_Quarantine", {-kBlockNear, 0, kDoorZ}, 90.0f, kDoorWidth, 2.2f, false});
  // Two cots inside, so the zone view reads as a ward.
  for (int i = 0; i < 2; ++i) {
    AddBlock(site, block.transform(), "Cot_" + std::to_string(i), {-14.5f, 0.25f, -4.5f + 2.2f * static_cast<float>(i)},
             {1.9f, 0.5f, 0.9f}, site.paints.roadMarking, Solidity::Obstacle);
  }
}

void BuildLiquidation(const Site& site, engine::Transform& zones, CheckpointWorld& out) {
  constexpr float kDoorWidth = 2.6f;
  engine::GameObject& block =
      AddWalledBlock(site, zones, "LiquidationYard", 1.0f, site.paints.liquidationWall, kDoorWidth);
  constexpr Vector3 kPath[] = {{3.0f, 0, -2.0f}, {6.2f, 0, kDoorZ}, {9.8f, 0, kDoorZ}, {13.0f, 0, 0.0f}};
  out.liquidationPath = AddPath(site, zones, "Path_Liquidation", WorldLayout::kCheckPoint, kPath);
  out.liquidationPath.door =
      AddDoor(site, block.transform(), {"Door_Liquidation", {kBlockNear, 0, kDoorZ}, 270.0f, kDoorWidth, 2.4f, true});
}

void BuildSafeZone(const Site& site, engine::Transform& zones, CheckpointWorld& out) {
  constexpr float kGateWidth = 2.6f;
  engine::GameObject& camp = AddGroup(site, &zones, "SafeZone");
  engine::Transform& c = camp.transform();
  const auto& fence = site.paints.safeFence;
  const float gateLeft = kSafeGateX - kGateWidth * 0.5f;
  const float gateRight = kSafeGateX + kGateWidth * 0.5f;
  AddWall(site, c, "Fence_Front_Left", {-kSafeHalfWidth, 0, kSafeFront}, {gateLeft, 0, kSafeFront}, kFenceHeight, 0.08f,
          fence);
  AddWall(site, c, "Fence_Front_Right", {gateRight, 0, kSafeFront}, {kSafeHalfWidth, 0, kSafeFront}, kFenceHeight,
          0.08f, fence);
  AddWall(site, c, "Fence_Left", {-kSafeHalfWidth, 0, kSafeFront}, {-kSafeHalfWidth, 0, kSafeBack}, kFenceHeight, 0.08f,
          fence);
  AddWall(site, c, "Fence_Right", {kSafeHalfWidth, 0, kSafeFront}, {kSafeHalfWidth, 0, kSafeBack}, kFenceHeight, 0.08f,
          fence);
  AddWall(site, c, "Fence_Back", {-kSafeHalfWidth, 0, kSafeBack}, {kSafeHalfWidth, 0, kSafeBack}, kFenceHeight, 0.08f,
          fence);
  for (int i = 0; i < 3; ++i) {
    AddBlock(site, c, "Tent_" + std::to_string(i), {-5.0f + 4.0f * static_cast<float>(i), 0.9f, 15.5f},
             {2.6f, 1.8f, 2.2f}, site.paints.sandbag, Solidity::Obstacle);
  }
  constexpr Vector3 kPath[] = {{3.0f, 0, -1.0f}, {kSafeGateX, 0, 3.0f}, {kSafeGateX, 0, 7.5f}, {0.0f, 0, 12.0f}};
  out.safePath = AddPath(site, zones, "Path_SafeZone", WorldLayout::kCheckPoint, kPath);
  out.safePath.door = AddDoor(site, c, {"Door_SafeZone", {kSafeGateX, 0, kSafeFront}, 180.0f, kGateWidth, 2.0f, true});
}

void BuildEscorts(const Site& site, engine::Transform& zones, CheckpointWorld& out) {
  // Each escort waits beside the checkpoint, meets the survivor there, walks it into its zone and back.
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0.0f;
    const std::string zone = left ? "Quarantine" : "Liquidation";
    const Vector3 home{side * 5.5f, 0, -4.5f};
    engine::Transform& start = AddPlace(site, zones, zone + "EscortStart", home, left ? 90.0f : 270.0f);
    const Vector3 outward[] = {{side * 3.5f, 0, -3.0f}, {side * 9.8f, 0, kDoorZ}, {side * 12.0f, 0, -1.5f}};
    const Vector3 back[] = {{side * 9.8f, 0, kDoorZ}, home};
    ZonePath forward = AddPath(site, zones, "Path_" + zone + "Escort", home, outward);
    ZonePath ret = AddPath(site, zones, "Path_" + zone + "EscortReturn", outward[2], back);
    (left ? out.quarantineEscortStart : out.liquidationEscortStart) = &start;
    (left ? out.quarantineEscortWaypoints : out.liquidationEscortWaypoints) = forward.waypoints;
    (left ? out.quarantineEscortReturnWaypoints : out.liquidationEscortReturnWaypoints) = ret.waypoints;
  }
}

}  // namespace

void BuildZones(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::Transform& zones = AddGroup(site, &root, "Zones").transform();
  BuildQuarantine(site, zones, out);
  BuildLiquidation(site, zones, out);
  BuildSafeZone(site, zones, out);
  BuildEscorts(site, zones, out);
}

}  // namespace content
