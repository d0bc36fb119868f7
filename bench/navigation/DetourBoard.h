#pragma once
// DetourBoard: a Detour navmesh equivalent to a board's navigation graph —
// one square polygon per square a 1-square walker on `capability` may stand
// on, joined to the polygons of its four edge neighbours — and a query
// over it. Square (x, y) is polygon x * 33 + y's reference when walkable.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "game/navigation/Map.h"

namespace nav_bench {

class DetourBoard {
public:
    DetourBoard(const Marrowick::Wildmere::Map& map, Marrowick::Wildmere::RuleGroundCapability capability);
    ~DetourBoard();
    bool ok() const { return query_ != nullptr; }
    /// findPath between the centres of squares `from` and `to` (node ids);
    /// the number of polygons of the corridor.
    int FindPath(int from, int to);

private:
    dtPolyRef RefOf(int id) const { return polyOf_[static_cast<std::size_t>(id)]; }
    float CentreX(int id) const;
    float CentreZ(int id) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> polyOf_;
    std::vector<dtPolyRef> path_;
};

} // namespace nav_bench
