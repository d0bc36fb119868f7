#include "game/navigation/MapGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"
#include "game/board/Grid.h"
#include "game/navigation/Distance.h"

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

// Neighbour offsets in link order: east, west, south, north, then the diagonals.
constexpr auto& kOffsets = GridLinks::kOffsets;

// What the build's sweep reads of a square, kept compact beside the nodes.
struct Cell {
    bool occupied = false;
    std::array<int, 3> clearance{};
};

// The length of every link. A board whose columns are evenly spaced along X
// and whose rows along Z (any board laid out from one tile centre with whole
// tile sizes) has only two lengths per direction: between squares of the
// same ground and between ground and water (half a unit apart in height).
// Those are measured once on a pair of real positions, which gives the very
// floats Distance gives every such pair, and the grid's GridLinks gives
// them. Other layouts are measured link by link, keeping per direction the
// last square root taken.
class LinkLengths {
public:
    /// `columnX` / `rowZ`: the X of each column's squares and the Z of each
    /// row's; `groundY`: the height of ground squares (water lies 0.5 lower).
    LinkLengths(const std::vector<float>& columnX, const std::vector<float>& rowZ, float groundY) {
        if (columnX.size() < 3 || rowZ.size() < 3 || !EvenlySpaced(columnX) || !EvenlySpaced(rowZ)) return;
        even_ = true;
        const engine::Vector3 centre{columnX[1], groundY, rowZ[1]};
        for (int k = 0; k < 8; ++k) {
            engine::Vector3 other{columnX[static_cast<std::size_t>(1 + kOffsets[k][0])], groundY,
                                  rowZ[static_cast<std::size_t>(1 + kOffsets[k][1])]};
            table_[GridLinks::Slot(k, false)] = Tools::Distance(centre, other);
            other.y = groundY - 0.5f;
            table_[GridLinks::Slot(k, true)] = Tools::Distance(centre, other);
        }
    }

    /// True when every link's length comes from the table.
    bool even() const { return even_; }
    const GridLinks::Lengths& table() const { return table_; }
    float Measure(int direction, const engine::Vector3& a, const engine::Vector3& b) {
        const auto k = static_cast<std::size_t>(direction);
        const float square = Tools::SquaredDistance(a, b);
        if (square != squares_[k]) {
            squares_[k] = square;
            roots_[k] = std::sqrt(square);
        }
        return roots_[k];
    }

private:
    // Every step between neighbours has one value, so every difference has one square.
    static bool EvenlySpaced(const std::vector<float>& at) {
        const float step = at[1] - at[0];
        for (std::size_t i = 1; i + 1 < at.size(); ++i)
            if (at[i + 1] - at[i] != step) return false;
        return true;
    }

    bool even_ = false;
    GridLinks::Lengths table_{};
    std::array<float, 8> squares_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<float, 8> roots_{};
};

// One build of the graph, in two passes: the squares' ground, occupancy and
// clearances into compact cells, swept from the south-east corner; then
// every node made whole at once, column by column: linked through the
// grid's GridLinks on an evenly laid-out board, else to the addresses its
// neighbours will have, each link measured.
class GraphBuild {
public:
    GraphBuild(const ParkModel& park, const engine::Vector3& firstTileCentre)
        : side_(Board::SquaresPerSide()), column_(side_ + 1), grid_(side_, side_),
          cells_(static_cast<std::size_t>(column_ * column_)), water_(static_cast<std::size_t>(side_ * side_)), columnX_(Coordinates(firstTileCentre.x)),
          rowZ_(Coordinates(firstTileCentre.z)), groundY_((firstTileCentre + engine::Vector3{0.0f, 0.0f, 0.0f}).y),
          lengths_(columnX_, rowZ_, groundY_), park_(park) {}

    ConnectionGrid Build(const std::set<ObjectId>& walking, int limit) {
        SweepSquares(walking, limit);
        AddNodes();
        return std::move(grid_);
    }

private:
    // The centres of the squares along one axis, from the first tile's
    // centre: s * n * 0.5 back to the tile's edge, then half a square past
    // each square before.
    std::vector<float> Coordinates(float firstCentre) const {
        const float s = GameSettings::squareSize;
        const int n = Board::SquaresPerTile();
        const float tile = GameSettings::tileSize();
        std::vector<float> at(static_cast<std::size_t>(side_));
        for (int i = 0; i < side_; ++i) {
            const float centre = firstCentre + tile * static_cast<float>(i / n);
            at[static_cast<std::size_t>(i)] =
                centre - s * static_cast<float>(n) * 0.5f + s * static_cast<float>(i % n) + s * 0.5f;
        }
        return at;
    }

    // Cell (X, Y) sits at X * (side + 1) + Y: one column and one row more
    // than the board, left empty (clearance 0), so a square on the last row
    // or column reads three neighbours like any other and gets 1, capped,
    // as SetClearance gives it.
    std::size_t CellOf(int x, int y) const { return static_cast<std::size_t>(x * column_ + y); }

    // Reads each square's ground and occupancy and gives it the clearances
    // SetClearance gives: a good square's block is one more than the
    // smallest of the blocks south, east and south-east of it. Sweeping from
    // the highest X and Y down, those three are done first.
    // Everything the loop reads is held in locals: its stores (ints)
    // could otherwise be the settings or members it reads.
    void SweepSquares(const std::set<ObjectId>& walking, int limit) {
        const std::span<const ParkModel::SquarePaint> paints = park_.paints();
        const std::span<const ObjectId> occupants = park_.OccupantsAt(0);
        const int waterColor = GameSettings::waterColor;
        const int side = side_;
        const auto east = static_cast<std::size_t>(column_);
        Cell* const cells = cells_.data();
        std::uint8_t* const water = water_.data();
        for (int x = side - 1; x >= 0; --x) {
            // The cell just done, south of the next: kept at hand, as each
            // cell waits for it.
            std::array<int, 3> south{};
            // Squares of one column lie `side` apart in SquareKey order.
            auto key = static_cast<std::size_t>(Board::SquareKey({x, side - 1}));
            for (int y = side - 1; y >= 0; --y, key -= static_cast<std::size_t>(side)) {
                const std::size_t i = static_cast<std::size_t>(x) * east + static_cast<std::size_t>(y);
                Cell& cell = cells[i];
                const bool wet = paints[key].paint == waterColor;
                water[x * side + y] = wet ? 1 : 0;
                const ObjectId occupant = occupants[key];
                cell.occupied = occupant != 0 && !walking.contains(occupant);
                const RuleGroundCapability ground = wet ? RuleGroundCapability::Water : RuleGroundCapability::Ground;
                for (RuleGroundCapability c : kCapabilities) {
                    const auto k = static_cast<std::size_t>(CapabilityIndex(c));
                    const int smallest = std::min({cells[i + east].clearance[k], south[k], cells[i + east + 1].clearance[k]});
                    south[k] = cell.clearance[k] = !cell.occupied && Suits(ground, c) ? std::min(smallest + 1, limit) : 0;
                }
            }
        }
    }

    engine::Vector3 PositionOf(int x, int y) const {
        const bool water = water_[static_cast<std::size_t>(x * side_ + y)] != 0;
        return {columnX_[static_cast<std::size_t>(x)], water ? groundY_ - 0.5f : groundY_,
                rowZ_[static_cast<std::size_t>(y)]};
    }

    void AddNodes() {
        // The grid keeps its own copy of the grounds the lengths were taken from.
        if (lengths_.even()) grid_.SetGridLinks(GridLinks(grid_.AddressOf(0), side_, water_, lengths_.table()));
        const float influence = GameSettings::squareSize * 0.5f;
        for (int x = 0; x < side_; ++x)
            for (int y = 0; y < side_; ++y) {
                const int id = x * side_ + y;
                const Cell& cell = cells_[CellOf(x, y)];
                const engine::Vector3 position = PositionOf(x, y);
                Connection& node = lengths_.even() ? grid_.AddLinkedByGrid(x, y, position)
                                                   : grid_.Add(id, position, [&](Connection::Links& links) {
                                                         return LinkMeasured(links, position, x, y);
                                                     });
                Rule& rule = node.rule();
                rule.influence = influence;
                rule.capability = water_[static_cast<std::size_t>(id)] != 0 ? RuleGroundCapability::Water
                                                                            : RuleGroundCapability::Ground;
                rule.occupied = cell.occupied;
                for (std::size_t k = 0; k < cell.clearance.size(); ++k) rule.capClear[k] = cell.clearance[k];
            }
    }

    // Node (x, y)'s links, each measured; their number.
    int LinkMeasured(Connection::Links& links, const engine::Vector3& position, int x, int y) {
        int count = 0;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kOffsets[k][0], ny = y + kOffsets[k][1];
            if (nx < 0 || ny < 0 || nx >= side_ || ny >= side_) continue;
            const int id = nx * side_ + ny;
            links[static_cast<std::size_t>(count++)] = {grid_.AddressOf(id), id,
                                                        lengths_.Measure(k, position, PositionOf(nx, ny))};
        }
        return count;
    }

    int side_;
    /// Cells per column of the cell grid: one more than the board's.
    int column_;
    ConnectionGrid grid_;
    std::vector<Cell> cells_;
    /// Per node id (X * side + Y): 1 for water, 0 for ground.
    std::vector<std::uint8_t> water_;
    std::vector<float> columnX_, rowZ_;
    float groundY_;
    LinkLengths lengths_;
    const ParkModel& park_;
};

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
    return GraphBuild(park, firstTileCentre).Build(walking, capabilityLimit);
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
