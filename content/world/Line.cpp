// The line of survivors: three places running off to the front left of the window, fenced by rope
// barriers, the two spawn points out on the road and the checkpoint spot in front of the window.
// Every place faces the booth; painted marks on the ground show where survivors stop.

#include <cmath>
#include <string>

#include "content/world/WorldLayout.h"
#include "content/world/WorldParts.h"
#include "engine/core/World.h"

namespace content {
namespace {

using engine::Vector3;

// Index 0 is the front of the line. Places 1.8 m and more apart, so waiting survivors never touch. Seen
// from the booth the second stands in the gate's opening and the third well clear of its left post.
constexpr Vector3 kQueuePlaces[] = {{0.0f, 0.0f, -5.8f}, {-1.0f, 0.0f, -7.3f}, {-2.9f, 0.0f, -8.3f}};
// Out on the road, in the infected area.
constexpr Vector3 kSpawnPlaces[] = {{-2.0f, 0.0f, -34.0f}, {2.0f, 0.0f, -34.0f}};

constexpr float kLaneHalfWidth = 1.1f;  // rope to the line's middle
constexpr float kRopeHeight = 0.9f;
constexpr float kStanchionSpacing = 1.5f;

void AddGroundMark(const Site& site, engine::Transform& place, const std::string& name, float size) {
  AddBlock(site, place, name, {0.0f, 0.012f, 0.0f}, {size, 0.006f, size}, site.paints.groundMarking, Solidity::None);
}

// A rope between stanchions from `from` to `to`; survivors walk round it.
void AddRopeRow(const Site& site, engine::Transform& line, const std::string& name, const Vector3& from,
                const Vector3& to) {
  AddSpan(site, line, name, from, to, kRopeHeight - 0.02f, 0.04f, 0.04f, site.paints.rope, Solidity::Obstacle);
  const Vector3 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.z * along.z);
  const int posts = static_cast<int>(std::ceil(length / kStanchionSpacing));
  for (int i = 0; i <= posts; ++i) {
    const Vector3 base = from + along * (static_cast<float>(i) / static_cast<float>(posts));
    AddPost(site, line, name + "_Stanchion_" + std::to_string(i), {base.x, 0.0f, base.z}, 0.04f, kRopeHeight + 0.08f,
            site.paints.metal, Solidity::Collider);
  }
}

void BuildRopeLane(const Site& site, engine::Transform& line) {
  const Vector3 front = kQueuePlaces[0];
  const Vector3 back = kQueuePlaces[std::size(kQueuePlaces) - 1];
  const Vector3 direction = glm::normalize(front - back);  // towards the front of the line
  const Vector3 across{direction.z, 0.0f, -direction.x};   // to the right of a survivor facing the front
  const Vector3 laneFront = front - direction * 0.3f;
  const Vector3 laneBack = back - direction * 1.2f;
  AddRopeRow(site, line, "Rope_Left", laneBack - across * kLaneHalfWidth, laneFront - across * kLaneHalfWidth);
  AddRopeRow(site, line, "Rope_Right", laneBack + across * kLaneHalfWidth, laneFront + across * kLaneHalfWidth);
}

}  // namespace

void BuildLine(const Site& site, engine::Transform& root, CheckpointWorld& out) {
  engine::GameObject& line = AddGroup(site, &root, "Line");
  engine::Transform& l = line.transform();
  for (size_t i = 0; i < std::size(kQueuePlaces); ++i) {
    engine::Transform& place =
        AddPlace(site, l, "QueuePosition_" + std::to_string(i), kQueuePlaces[i], WorldLayout::kFacingBooth);
    AddGroundMark(site, place, "Mark", 0.6f);
    out.queuePositions.push_back(&place);
  }
  for (size_t i = 0; i < std::size(kSpawnPlaces); ++i) {
    out.spawnPoints.push_back(
        &AddPlace(site, l, "SpawnPoint_" + std::to_string(i), kSpawnPlaces[i], WorldLayout::kFacingBooth));
  }
  engine::Transform& checkPoint = AddPlace(site, l, "CheckPoint", WorldLayout::kCheckPoint, WorldLayout::kFacingBooth);
  AddGroundMark(site, checkPoint, "Mark", 0.9f);
  out.checkPoint = &checkPoint;
  BuildRopeLane(site, l);
}

}  // namespace content
