/*
 * Turns walkable triangles and obstacle outlines into one Detour mesh through a fixed chain of
 * stages: triangles become voxel spans, obstacles are blanked out of them, the rest is shrunk and
 * traced into polygons, ground heights are sampled, and the result is packed for Detour. One
 * rcConfig, worked out from the settings and the input's bounds, keeps the Recast stages on the
 * same grid. Recast's intermediate objects sit in owning pointers, so a stage can give up with
 * null at any point without leaking them. A failed build ends in a warning and a null mesh.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshInput.h"

namespace engine {

void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

namespace {

// Fixed choices of the pipeline, in cells unless stated.
constexpr int kVertsPerPoly = 6;
// Counted in cells of area, so the real size follows cellSize: at 0.15 m, 64 cells are 1.44 m².
constexpr int kMinRegionArea = 8 * 8;      // islands smaller than this are dropped
// At 0.15 m cells, 400 cells are 9 m².
constexpr int kMergeRegionArea = 20 * 20;  // regions smaller than this merge into a neighbour
constexpr float kMaxEdgeLength = 12.0f;    // metres; longer outline edges are split
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailSampleMaxErrorCells = 1.0f;

// Passes Recast's warnings and errors to the game's log; its progress lines are dropped.
class RecastLog : public rcContext {
 public:
  // Passing true switches on both logging and timing; only the logging is used here.
  RecastLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_PROGRESS) return;
    Log::Warning("Navigation mesh build: {}", std::string_view(message, static_cast<size_t>(length)));
  }
};

// One overload per Recast type, so RecastPtr picks the matching free function from the pointer it
// holds. A further Recast type needs its own overload before RecastPtr can own it.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

rcConfig MakeConfig(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
  rcConfig rc{};
  rc.cs = settings.cellSize;
  rc.ch = settings.cellHeight;
  rc.walkableSlopeAngle = settings.agentMaxSlope;
  // Head room and radius round up and climb rounds down, so rounding never lets an agent through
  // where the settings would not. With the defaults, a radius of 0.5 / 0.15 = 3.33 becomes 4
  // cells, which keeps agents 0.6 m from walls.
  rc.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / rc.ch));
  rc.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / rc.ch));
  rc.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / rc.cs));
  rc.maxEdgeLen = static_cast<int>(kMaxEdgeLength / rc.cs);
  rc.maxSimplificationError = kMaxSimplificationError;
  rc.minRegionArea = kMinRegionArea;
  rc.mergeRegionArea = kMergeRegionArea;
  rc.maxVertsPerPoly = kVertsPerPoly;
  // These two stay in metres, unlike the cell counts above: 0.9 m and 0.05 m with the default
  // cells.
  rc.detailSampleDist = kDetailSampleCells * rc.cs;
  rc.detailSampleMaxError = kDetailSampleMaxErrorCells * rc.ch;
  // Reads the first vertex unconditionally, so the input must not be empty; BuildNavMesh turns
  // such input away first. The shift below works on this result: lowest ground at 0 with 0.05 m
  // cells puts the grid's floor at 0 - 0.05 + 0.0005 = -0.0495.
  rcCalcBounds(input.vertices.data(), input.vertexCount(), rc.bmin, rc.bmax);
  // Start the grid a whisker above a whole number of cells below the lowest ground, so that flat ground
  // at that height lands on a cell boundary instead of being rounded up by a cell.
  rc.bmin[1] = std::floor(rc.bmin[1] / rc.ch) * rc.ch - rc.ch + rc.ch * 0.01f;
  rcCalcGridSize(rc.bmin, rc.bmax, rc.cs, &rc.width, &rc.height);
  return rc;
}

// Rasterises the walkable triangles and keeps the spans an agent can stand on.
RecastPtr<rcCompactHeightfield> Voxelise(RecastLog& log, const NavMeshInput& input, const rcConfig& rc) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&log, *solid, rc.width, rc.height, rc.bmin, rc.bmax, rc.cs, rc.ch)) return nullptr;
  // Triangles start as not walkable, and the marking below changes only those within the slope
  // limit. Steeper ones are still rasterised with the null area, which is how walls come to block.
  std::vector<unsigned char> areas(static_cast<size_t>(input.triangleCount()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&log, rc.walkableSlopeAngle, input.vertices.data(), input.vertexCount(),
                          input.triangles.data(), input.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&log, input.vertices.data(), input.vertexCount(), input.triangles.data(), areas.data(),
                            input.triangleCount(), *solid, rc.walkableClimb)) {
    return nullptr;
  }
  // The order matters: this filter makes low obstacles such as kerbs walkable again and would undo
  // the ledge filter if it ran after it. The last filter then removes spans without head room.
  rcFilterLowHangingWalkableObstacles(&log, rc.walkableClimb, *solid);
  rcFilterLedgeSpans(&log, rc.walkableHeight, rc.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, rc.walkableHeight, *solid);
  // The compact field describes the open space above the solid spans and holds its own data, so
  // the solid field can be freed on return.
  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&log, rc.walkableHeight, rc.walkableClimb, *solid, *compact)) {
    return nullptr;
  }
  return compact;
}

// Obstacles are cut before the erosion, so agents keep their radius from them as from walls.
void CutObstacles(RecastLog& log, const NavMeshInput& input, const NavMeshBuildSettings& settings,
                  rcCompactHeightfield& compact) {
  for (const ObstacleFootprint& obstacle : input.obstacles) {
    // The cut starts one agent height below the box, because an agent standing there would hit it
    // with its head. For a box whose underside is at 3 m and agents 2 m tall, ground from 1 m
    // upwards is removed and ground at 0.5 m stays.
    rcMarkConvexPolyArea(&log, obstacle.outline.data(), static_cast<int>(obstacle.outline.size() / 3),
                         obstacle.minY - settings.agentHeight, obstacle.maxY, RC_NULL_AREA, compact);
  }
}

// Each step feeds on the one before: erosion and the distance field change the compact field in
// place, the regions grow from those distances, and the contours follow the regions. The compact
// field must therefore already have its obstacles cut.
RecastPtr<rcPolyMesh> Polygonise(RecastLog& log, const rcConfig& rc, rcCompactHeightfield& compact) {
  if (!rcErodeWalkableArea(&log, rc.walkableRadius, compact)) return nullptr;
  if (!rcBuildDistanceField(&log, compact)) return nullptr;
  // The border is 0 because the whole mesh is a single tile with no neighbours to stitch to.
  if (!rcBuildRegions(&log, compact, 0, rc.minRegionArea, rc.mergeRegionArea)) return nullptr;
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&log, compact, rc.maxSimplificationError, rc.maxEdgeLen, *contours)) return nullptr;
  RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&log, *contours, rc.maxVertsPerPoly, *polygons)) return nullptr;
  return polygons;
}

DetourNavMeshPtr MakeDetourMesh(const NavMeshBuildSettings& settings, const rcConfig& rc, rcPolyMesh& polygons,
                                const rcPolyMeshDetail& detail) {
  // Detour's filter accepts a polygon only if it shares a flag with the include mask, and Recast
  // leaves the flags at zero. Without this loop, queries would find nothing.
  for (int i = 0; i < polygons.npolys; ++i) {
    polygons.areas[i] = 0;
    polygons.flags[i] = kWalkablePolyFlag;
  }
  // Zeroed fields that are not set below mean no off-mesh links and tile position 0, 0. The
  // pointers are borrowed: Detour copies what they refer to into one block of its own.
  dtNavMeshCreateParams params{};
  params.verts = polygons.verts;
  params.vertCount = polygons.nverts;
  params.polys = polygons.polys;
  params.polyAreas = polygons.areas;
  params.polyFlags = polygons.flags;
  params.polyCount = polygons.npolys;
  params.nvp = polygons.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // Detour takes these in metres, so they come from the settings and not from the cell counts in
  // rc.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polygons.bmin);
  rcVcopy(params.bmax, polygons.bmax);
  params.cs = rc.cs;
  params.ch = rc.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Warning("Navigation mesh not built: Detour could not pack the polygons");
    return nullptr;
  }
  DetourNavMeshPtr mesh(dtAllocNavMesh());
  // With this flag the mesh owns the data once init succeeds and frees it with the tile. After a
  // failure the block still belongs to this function, so it is freed here.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Warning("Navigation mesh not built: Detour could not take the polygons");
    return nullptr;
  }
  return mesh;
}

// Returns null so that a caller can log and leave in one statement.
DetourNavMeshPtr RecastFailed(std::string_view stage) {
  Log::Warning("Navigation mesh not built: Recast failed while {}", stage);
  return nullptr;
}

}  // namespace

DetourNavMeshPtr BuildNavMesh(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
  if (input.triangleCount() == 0) {
    Log::Warning("Navigation mesh not built: there is no walkable surface");
    return nullptr;
  }
  RecastLog log;
  const rcConfig rc = MakeConfig(input, settings);
  RecastPtr<rcCompactHeightfield> compact = Voxelise(log, input, rc);
  if (!compact) return RecastFailed("rasterising the walkable surfaces");
  CutObstacles(log, input, settings, *compact);
  RecastPtr<rcPolyMesh> polygons = Polygonise(log, rc, *compact);
  if (!polygons) return RecastFailed("tracing the walkable regions");
  // No polygons is an outcome of its own, not a Recast error. With the default settings a strip 1
  // m wide loses 0.6 m from each side and nothing is left of it.
  if (polygons->npolys == 0) {
    Log::Warning("Navigation mesh not built: the walkable surfaces leave no room for an agent");
    return nullptr;
  }
  // The heights are sampled from the compact field, so it has to stay alive until this is done.
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&log, *polygons, *compact, rc.detailSampleDist, rc.detailSampleMaxError, *detail)) {
    return RecastFailed("sampling the ground heights");
  }
  DetourNavMeshPtr mesh = MakeDetourMesh(settings, rc, *polygons, *detail);
  // MakeDetourMesh has already logged its own failures, so a null mesh passes through silently.
  if (mesh) {
    Log::Info("Navigation mesh built: {} polygons from {} triangles and {} obstacles", polygons->npolys,
              input.triangleCount(), input.obstacles.size());
  }
  return mesh;
}

}  // namespace engine
