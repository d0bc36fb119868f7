/*
 * Turns the board map into a one-tile Detour navigation mesh with a square polygon per passable
 * board square, and finds paths on it. The constructor numbers the squares that pass the rule,
 * links them to their four neighbours, hands the arrays to Detour and records a polygon reference
 * per square. FindPath looks up those references and searches between square centres, so it needs
 * a constructor that ran to its end.
 */
#include "bench/navigation/DetourBoard.h"

#include "game/board/BoardCoordinates.h"
#include "game/navigation/CheckRule.h"

namespace nav_bench {

using namespace Marrowick::Wildmere;

namespace {
constexpr unsigned short kNoNeighbour = 0xffff;
constexpr int kVertsPerPoly = 4;
}

DetourBoard::DetourBoard(const Map& map, RuleGroundCapability capability) {
    const int side = Board::SquaresPerSide();
    const int lattice = side + 1;
    std::vector<unsigned short> verts;
    for (int vx = 0; vx < lattice; ++vx)
        for (int vz = 0; vz < lattice; ++vz) {
            // Vertices go in as vx * lattice + vz, the order v() below relies on.
            verts.push_back(static_cast<unsigned short>(vx));
            verts.push_back(0);
            verts.push_back(static_cast<unsigned short>(vz));
        }
    std::vector<int> polyIndex(static_cast<std::size_t>(side * side), -1);
    const CheckRule rule{1, capability};
    int count = 0;
    // Passing squares get consecutive numbers in id order, the order in which polys is filled
    // below, so the number is also Detour's polygon index.
    for (int id = 0; id < side * side; ++id)
        if (map.node(id)->CheckRules(&rule)) polyIndex[static_cast<std::size_t>(id)] = count++;
    const auto indexAt = [&](int x, int y) -> unsigned short {
        if (!Board::OnBoard(GlobalSquare{x, y})) return kNoNeighbour;
        const int index = polyIndex[static_cast<std::size_t>(Board::NodeOf({x, y}).value)];
        return index < 0 ? kNoNeighbour : static_cast<unsigned short>(index);
    };
    std::vector<unsigned short> polys;
    for (int id = 0; id < side * side; ++id) {
        if (polyIndex[static_cast<std::size_t>(id)] < 0) continue;
        const int x = id / side, y = id % side;
        const auto v = [&](int vx, int vz) { return static_cast<unsigned short>(vx * lattice + vz); };
        // Corners in Detour's winding, then the polygon across each edge.
        polys.insert(polys.end(), {v(x, y), v(x, y + 1), v(x + 1, y + 1), v(x + 1, y)});
        // Entry n is the square across the edge from corner n to the next: the first edge, (x, y)
        // to (x, y + 1), borders x - 1.
        polys.insert(polys.end(), {indexAt(x - 1, y), indexAt(x, y + 1), indexAt(x + 1, y), indexAt(x, y - 1)});
    }
    // Detour's filter rejects a polygon whose flags are zero, hence 1 for all.
    std::vector<unsigned short> flags(static_cast<std::size_t>(count), 1);
    std::vector<unsigned char> areas(static_cast<std::size_t>(count), 0);

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = lattice * lattice;
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = count;
    params.nvp = kVertsPerPoly;
    params.walkableHeight = 2.0f;
    params.walkableRadius = 0.0f;
    params.walkableClimb = 1.0f;
    const float half = static_cast<float>(side) * 0.5f;
    params.bmin[0] = -half;
    params.bmin[1] = -1.0f;
    params.bmin[2] = -half;
    params.bmax[0] = half;
    params.bmax[1] = 1.0f;
    params.bmax[2] = half;
    params.cs = 1.0f;
    params.ch = 1.0f;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return;
    mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds, so it is freed by hand only on
    // failure.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return;
    }
    query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(query_->init(mesh_, 2048))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        return;
    }
    const dtNavMesh& mesh = *mesh_;
    const dtPolyRef base = mesh.getPolyRefBase(mesh.getTile(0));
    // 0 is Detour's null reference and stays on impassable squares; the others join the tile's
    // base with the polygon index.
    polyOf_.assign(static_cast<std::size_t>(side * side), 0);
    for (int id = 0; id < side * side; ++id)
        if (polyIndex[static_cast<std::size_t>(id)] >= 0)
            polyOf_[static_cast<std::size_t>(id)] = base | static_cast<dtPolyRef>(polyIndex[static_cast<std::size_t>(id)]);
    path_.resize(2048);
}

DetourBoard::~DetourBoard() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// With 33 squares a side, id 34 is x 1, y 1, and its centre is 1.5 - 16.5 = -15 on both axes.
float DetourBoard::CentreX(int id) const {
    return static_cast<float>(id / Board::SquaresPerSide()) + 0.5f - static_cast<float>(Board::SquaresPerSide()) * 0.5f;
}
float DetourBoard::CentreZ(int id) const {
    return static_cast<float>(id % Board::SquaresPerSide()) + 0.5f - static_cast<float>(Board::SquaresPerSide()) * 0.5f;
}

int DetourBoard::FindPath(int from, int to) {
    const float start[3] = {CentreX(from), 0.0f, CentreZ(from)};
    const float end[3] = {CentreX(to), 0.0f, CentreZ(to)};
    int count = 0;
    // The count includes the start and end squares. When the end can't be reached Detour gives a
    // path to the nearest polygon it found, so a positive count doesn't prove arrival.
    query_->findPath(RefOf(from), RefOf(to), start, end, &filter_, path_.data(), &count, static_cast<int>(path_.size()));
    return count;
}

} // namespace nav_bench
