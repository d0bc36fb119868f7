/*
 * Turns the park model into a graph of squares in two passes: every node first gets its position,
 * ground and occupancy, then a sweep from the far corner fills in clearances and links, which need
 * those nodes in place. The static build works from its arguments alone; the member overload feeds
 * it the running board and the walking set, and UpdateMap hands the result to the shared map.
 * Start builds at once, while entering the state schedules a build for the next frame.
 */
#include "game/navigation/MapGenerator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"
#include "game/board/Grid.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(MapGenerator, GameState, t.Field("capabilityLimit", &MapGenerator::capabilityLimit););

namespace {

bool Good(const Connection* node, RuleGroundCapability capability) {
    return Suits(node->rule().capability, capability) && !node->rule().occupied;
}

// Consecutive good squares from [x][y] along Y, looking at offsets 0..maxOffset.
int ColumnRun(const ConnectionGrid& grid, int x, int y, int maxOffset, RuleGroundCapability capability) {
    const int size = grid.height();
    int l = 0;
    // The edge test comes before Good, so grid.at is not asked for a square past the last row.
    // Offsets 0, 1 and 2 can make a run of 3, one more than maxOffset.
    while (l <= maxOffset && y + l < size &&
           Good(&grid.at(x, y + l), capability))
        ++l;
    return l;
}

void AddNode(ConnectionGrid& grid, const ParkModel& park, const GlobalSquare& g, const engine::Vector3& tileCentre,
             const std::set<ObjectId>& walking) {
    const float s = GameSettings::squareSize;
    const float n = static_cast<float>(Board::SquaresPerTile());
    const SquareCoord sq = Board::SquareOf(g);
    const bool water = park.PaintAt(g).paint == GameSettings::waterColor;
    // Goes from the tile's centre to its low corner, then to the middle of the square. With 3
    // squares of side 1 per tile, local squares 0, 1 and 2 would lie at -1, 0 and +1 from the
    // centre.
    const engine::Vector3 position{tileCentre.x - s * n * 0.5f + s * static_cast<float>(sq.x) + s * 0.5f,
                                   water ? tileCentre.y - 0.5f : tileCentre.y,
                                   tileCentre.z - s * n * 0.5f + s * static_cast<float>(sq.y) + s * 0.5f};
    Rule& rule = grid.Add(Board::NodeOf(g).value, position).rule();
    rule.influence = s * 0.5f;
    rule.capability = water ? RuleGroundCapability::Water : RuleGroundCapability::Ground;
    const ObjectId occupant = park.OccupantAt(g, 0);
    rule.occupied = occupant != 0 && !walking.contains(occupant);
}

// Reads the optional unchecked, so the node must already have its clearance for this capability;
// the descending sweep in GenerateMap sees to that.
int StoredClearance(const ConnectionGrid& grid, int x, int y, RuleGroundCapability capability) {
    return *grid.at(x, y).rule().clearance(capability);
}

void Clearance(ConnectionGrid& grid, int x, int y, RuleGroundCapability capability, int limit) {
    const int side = grid.width();
    Connection& node = grid.at(x, y);
    int value = 0;
    if (Good(&node, capability)) {
        value = std::min(1, limit);
        if (x + 1 < side && y + 1 < side) {
            const int smallest = std::min({StoredClearance(grid, x + 1, y, capability),
                                           StoredClearance(grid, x, y + 1, capability),
                                           StoredClearance(grid, x + 1, y + 1, capability)});
            // Neighbours of 2, 3 and 1 under a limit of 3 give 2; three neighbours of 3 give 3,
            // because the cap holds back the 4.
            value = std::min(smallest + 1, limit);
        }
    }
    node.rule().clearance(capability) = value;
}

void Link(ConnectionGrid& grid, int x, int y) {
    static constexpr int kOffsets[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    Connection& node = grid.at(x, y);
    for (const auto& o : kOffsets) {
        const GlobalSquare g{x + o[0], y + o[1]};
        if (Board::OnBoard(g)) node.AddConnection(&grid.at(g.x, g.y));
    }
}

} // namespace

MapGenerator::MapGenerator() : map(std::make_shared<Map>()) {}
MapGenerator::~MapGenerator() = default;

MapGenerator* MapGenerator::instance() {
    // Each step runs only while the reference is empty, so merely asking for the generator can add
    // an object to the scene.
    if (!_instance) _instance = engine::SceneObject::FindObjectOfType<MapGenerator>();
    if (!_instance) _instance = engine::SceneObject::Create("MapGenerator")->AddComponent<MapGenerator>();
    return _instance.get();
}

ConnectionGrid MapGenerator::GenerateMap(const ParkModel& park, const engine::Vector3& firstTileCentre,
                                    int capabilityLimit, const std::set<ObjectId>& walking) {
    const int side = Board::SquaresPerSide();
    const float tile = GameSettings::tileSize();
    // Nodes go in column by column, so node (X, Y) sits at X * 33 + Y: its id.
    ConnectionGrid grid(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const TileCoord t = Board::TileOf({x, y});
            const engine::Vector3 centre = firstTileCentre + engine::Vector3{tile * static_cast<float>(t.x), 0.0f,
                                                                            tile * static_cast<float>(t.y)};
            AddNode(grid, park, {x, y}, centre, walking);
        }
    }
    // The clearances SetClearance gives, from the east and south edges
    // inwards: a good square's block is one more than the smallest of the
    // blocks south, east and south-east of it (1 on the last row or column).
    for (int x = side - 1; x >= 0; --x) {
        for (int y = side - 1; y >= 0; --y) {
            for (RuleGroundCapability c : kCapabilities) Clearance(grid, x, y, c, capabilityLimit);
            Link(grid, x, y);
        }
    }
    return grid;
}

ConnectionGrid MapGenerator::GenerateMap() const {
    const Grid* board = Grid::instance();
    if (!board) return {};
    return GenerateMap(board->park(), board->topleftCorner + engine::Vector3{0.0f, board->transform().position().y, 0.0f},
                       capabilityLimit, walking_);
}

void MapGenerator::SetWalking(ObjectId id, bool walking) {
    if (walking) walking_.insert(id);
    else walking_.erase(id);
}

void MapGenerator::UpdateMap() {
    ConnectionGrid grid = GenerateMap();
    // Without a board the grid is empty and the old graph stays, along with pointers to its nodes.
    if (!grid.empty()) map->SetMap(std::move(grid));
}

// The row run bounds the block along X; each column then shrinks it to the
// largest square whose columns are all long enough.
void MapGenerator::SetClearance(ConnectionGrid& grid, int x, int y, RuleGroundCapability capability, int capabilityLimit) {
    const int width = grid.width();
    std::optional<int>& stored = grid.at(x, y).rule().clearance(capability);
    if (!stored) stored = 0;
    int c = 0;
    // c is the last offset of the block, so the side is c + 1. A blocked first square also leaves
    // 0 here; the column loop then makes it -1, which stores 0.
    for (int i = 0; x + i < width; ++i) {
        if (!Good(&grid.at(x + i, y), capability)) break;
        c = i;
    }
    for (int j = x; j <= x + c; ++j) {
        const int l = ColumnRun(grid, j, y, c, capability);
        const int d = j - x;
        // A block that includes the column at offset d can have a side of at most l; when l <= d
        // it must end before that column, at offset d - 1. From c = 2, a second column of length 1
        // gives c = 0, a clearance of 1.
        c = l > d ? std::min(c, l - 1) : d - 1;
    }
    stored = std::min(std::max(c + 1, 0), capabilityLimit);
}

void MapGenerator::Start() {
    SetState(GameMode::States::PlayMode);
    // The map needs the same cap as the build, or its incremental updates would give other
    // clearances than a fresh build.
    map->limitCapability = capabilityLimit;
    UpdateMap();
    GameState::Start();
}

void MapGenerator::OnStateEnable(GameMode::States previousState) {
    GameState::OnStateEnable(previousState);
    StartRoutine(RebuildNextFrame(this));
}

engine::Routine MapGenerator::RebuildNextFrame(MapGenerator* self) {
    // The walking set is read after the wait, so SetWalking calls made in the meantime count in
    // the rebuild.
    co_await engine::NextFrame{};
    self->UpdateMap();
}

void MapGenerator::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
    GameState::OnDestroy();
}

} // namespace Marrowick::Wildmere
