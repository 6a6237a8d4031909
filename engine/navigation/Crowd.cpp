/*
 * Wraps a Detour crowd and a separate mesh query, so that agents can be placed, sent to a target,
 * measured and stopped by slot. FindNearest supplies the point and polygon that RequestMove needs;
 * the path is then worked out during Update, and the targetState tests tell how far it has got.
 * RemainingDistance and SnapToPathEnd read the agent's corridor, so they make sense once pathReady
 * is true.
 */
#include "engine/navigation/Crowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;  // the crowd's corridors hold at most 256 polygons

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

std::unique_ptr<Crowd> Crowd::Create(dtNavMesh& mesh, int maxAgents, float maxAgentRadius) {
  std::unique_ptr<Crowd> crowd(new Crowd());
  crowd->crowd_.reset(dtAllocCrowd());
  crowd->query_.reset(dtAllocNavMeshQuery());
  // The checks run left to right, so init is not called on a failed allocation. Returning null
  // frees whatever was already built through the owning pointers.
  if (!crowd->crowd_ || !crowd->crowd_->init(maxAgents, maxAgentRadius, &mesh) || !crowd->query_ ||
      dtStatusFailed(crowd->query_->init(&mesh, kQueryNodes))) {
    Log::Error("Navigation: Detour could not set up a crowd of {} agents", maxAgents);
    return nullptr;
  }
  // Three floats a point, 256 × 3 = 768 in all, so RemainingDistance need not allocate.
  crowd->straightPath_.resize(kMaxStraightPath * 3);
  return crowd;
}

bool Crowd::FindNearest(const Vector3& position, const Vector3& halfExtents, Vector3& nearest,
                        uint64_t& polygon) const {
  dtPolyRef found = 0;
  float point[3];
  const dtStatus status = query_->findNearestPoly(&position.x, &halfExtents.x, crowd_->getFilter(0), &found, point);
  // Detour can succeed and still find no polygon in the box, which leaves the reference 0. On
  // failure neither output is written.
  if (dtStatusFailed(status) || found == 0) return false;
  nearest = ToVector(point);
  polygon = found;
  return true;
}

int Crowd::AddAgent(const Vector3& position, const dtCrowdAgentParams& params) {
  return crowd_->addAgent(&position.x, &params);
}

void Crowd::RemoveAgent(int slot) { crowd_->removeAgent(slot); }

const dtCrowdAgentParams& Crowd::parameters(int slot) { return crowd_->getAgent(slot)->params; }

void Crowd::SetParameters(int slot, const dtCrowdAgentParams& params) {
  crowd_->updateAgentParameters(slot, &params);
  // Clearing the velocities stops the agent now; with the limit alone it would brake at its
  // acceleration over the next updates.
  if (params.maxSpeed <= 0.0f) Halt(slot);
}

void Crowd::RequestMove(int slot, uint64_t polygon, const Vector3& target) {
  // dtPolyRef may be 32 bits wide; a polygon that came from FindNearest fits, as it began as one.
  crowd_->requestMoveTarget(slot, static_cast<dtPolyRef>(polygon), &target.x);
}

// Drops the target but leaves the velocities alone; Halt clears those.
void Crowd::ResetMove(int slot) { crowd_->resetMoveTarget(slot); }

bool Crowd::pathPending(int slot) {
  const unsigned char state = crowd_->getAgent(slot)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool Crowd::pathReady(int slot) { return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_VALID; }

bool Crowd::pathFailed(int slot) { return crowd_->getAgent(slot)->targetState == DT_CROWDAGENT_TARGET_FAILED; }

float Crowd::RemainingDistance(int slot) {
  const dtCrowdAgent* agent = crowd_->getAgent(slot);
  // The crowd looks a few corners ahead; when the path ends among them, they measure it.
  if (agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    // Summed from the agent through each corner: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4
    // = 7.
    float distance = 0.0f;
    const float* from = agent->npos;
    for (int i = 0; i < agent->ncorners; ++i) {
      distance += dtVdist(from, &agent->cornerVerts[i * 3]);
      from = &agent->cornerVerts[i * 3];
    }
    return distance;
  }
  // A longer path is measured whole along the corridor.
  int count = 0;
  const dtStatus status = query_->findStraightPath(agent->npos, agent->corridor.getTarget(), agent->corridor.getPath(),
                                                   agent->corridor.getPathCount(), straightPath_.data(), nullptr,
                                                   nullptr, &count, kMaxStraightPath, 0);
  // Without a usable path, the straight line to the target stands in, which is at most the walking
  // distance.
  if (dtStatusFailed(status) || count == 0) return dtVdist(agent->npos, agent->corridor.getTarget());
  float distance = 0.0f;
  // The first point is the start itself, so the lengths begin at index 1; a single point gives 0.
  for (int i = 1; i < count; ++i) distance += dtVdist(&straightPath_[(i - 1) * 3], &straightPath_[i * 3]);
  return distance;
}

void Crowd::SnapToPathEnd(int slot) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
  agent->corridor.movePosition(agent->corridor.getTarget(), query_.get(), crowd_->getFilter(0));
  // The position is copied from the corridor, not from the target, so that the two agree even if
  // the move along the mesh ended short.
  dtVcopy(agent->npos, agent->corridor.getPos());
}

// Clears the actual, the avoidance-adjusted and the desired velocity. The target stays, so a later
// update can set the agent moving again if its top speed allows.
void Crowd::Halt(int slot) {
  dtCrowdAgent* agent = crowd_->getEditableAgent(slot);
  dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
  dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
}

Vector3 Crowd::position(int slot) { return ToVector(crowd_->getAgent(slot)->npos); }

Vector3 Crowd::velocity(int slot) { return ToVector(crowd_->getAgent(slot)->vel); }

// An agent crossing an off-mesh connection is in another state and reads false.
bool Crowd::onMesh(int slot) { return crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_WALKING; }

void Crowd::Update(float deltaTime) { crowd_->update(deltaTime, nullptr); }

const dtQueryFilter& Crowd::filter() { return *crowd_->getFilter(0); }

}  // namespace engine
