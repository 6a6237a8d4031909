#pragma once
// Owning pointers for the Detour objects the navigation area keeps.

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

struct DetourDeleter {
  void operator()(dtNavMesh* mesh) const;
  void operator()(dtNavMeshQuery* query) const;
  void operator()(dtCrowd* crowd) const;
};

using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using DetourCrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace engine
