/*
 * Tests the board component Grid: the tiles, mesh, texture and collider it builds, its conversions
 * between world points, tiles and squares, its reading of touches, and its empty action history.
 * The fixture's BoardWorld creates the board and steps one frame, after which the tiles have
 * painted their ground; tests about the moment of creation build their own world instead. The
 * board is 33 units wide and centred on the origin, so coordinates run from -16.5 to 16.5 and most
 * expected numbers follow from the distance to the near edge. The touch tests add a camera looking
 * straight down and work back from a board point to a finger position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/camera/CameraManager.h"
#include "game/construction/ReversOption.h"
#include "tests/game/board/BoardWorld.h"

using namespace Marrowick::Wildmere;
using board_test::BoardWorld;
using engine::Vector3;

namespace {

// Compares each axis by itself, with a small margin for float rounding.
void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Red 0.125 is 31.875 steps of 255, so the value read back can be off by less than one step,
// 1/255. Alpha is not compared.
void ExpectColorNear(const engine::Color& expected, const engine::Color& actual) {
    // The texture keeps 8 bits per channel.
    EXPECT_NEAR(expected.r, actual.r, 1.0f / 255.0f);
    EXPECT_NEAR(expected.g, actual.g, 1.0f / 255.0f);
    EXPECT_NEAR(expected.b, actual.b, 1.0f / 255.0f);
}

struct GridTest : ::testing::Test {
    BoardWorld board;
    Grid& grid() { return *board.grid; }
};

} // namespace

// --- Construction ---

TEST_F(GridTest, LaysOutTheTilesAsChildrenNamedByCoordinates) {
    ASSERT_EQ(grid()._tiles.size(), 121u);
    for (int x = 0; x < 11; ++x) {
        for (int y = 0; y < 11; ++y) {
            Tile* tile = grid().GetTile(x, y);
            ASSERT_NE(tile, nullptr);
            // Tiles are stored column by column: tile (4, 7) sits at index 4 * 11 + 7 = 51.
            EXPECT_EQ(grid()._tiles[static_cast<std::size_t>(x * 11 + y)].get(), tile);
            EXPECT_EQ(tile->position, IVector2(x, y));
            EXPECT_EQ(tile->sceneObject().name(), "Tile " + std::to_string(x) + "x" + std::to_string(y));
            EXPECT_EQ(tile->transform().parent(), &grid().transform());
            // The first tile's centre is half a tile inside the edge, at -16.5 + 1.5 = -15, and
            // tile 5 lands on the origin.
            ExpectNear({3.0f * x - 15.0f, 0.0f, 3.0f * y - 15.0f}, tile->transform().localPosition());
        }
    }
    EXPECT_EQ(grid().GetTile(IVector2(10, 10)), grid()._tiles[120].get());
}

TEST_F(GridTest, GetTileOutsideTheBoardIsNull) {
    // The limits must be checked on each axis before the flat index is formed: (0, 11) would give
    // index 11, which is tile (1, 0).
    const IVector2 outside[] = {{11, 0}, {-1, 5}, {0, 11}, {-1, -1}, {11, 11}};
    for (const IVector2& p : outside) {
        EXPECT_EQ(grid().GetTile(p.x, p.y), nullptr) << p.ToString();
        EXPECT_EQ(grid().GetTile(p), nullptr) << p.ToString();
    }
}

TEST_F(GridTest, BuildsTheGroundMesh) {
    const engine::Mesh& mesh = *grid().defaultMesh;
    // 33 squares in a line need 34 vertices, so 34 × 34 = 1156; two triangles for each of 33 × 33
    // squares make 6534 indices.
    ASSERT_EQ(mesh.vertexCount(), 1156);
    ASSERT_EQ(mesh.triangles().size(), 6534u);
    // Vertex e * 34 + i at (i - 16.5, 0, e - 16.5), uv (i / 33, e / 33), checker uv2.
    const int samples[][2] = {{0, 0}, {33, 0}, {0, 33}, {33, 33}, {7, 12}};
    for (const auto& s : samples) {
        const int i = s[0], e = s[1];
        // For the sample (7, 12) this is 12 * 34 + 7 = 415, a vertex at (-9.5, 0, -4.5).
        const auto v = static_cast<std::size_t>(e * 34 + i);
        ExpectNear({i - 16.5f, 0.0f, e - 16.5f}, mesh.vertices()[v]);
        EXPECT_FLOAT_EQ(mesh.uv()[v].x, i / 33.0f);
        EXPECT_FLOAT_EQ(mesh.uv()[v].y, e / 33.0f);
        // The second uv set holds the parity of column and row, so neighbouring vertices differ by
        // one on an axis.
        EXPECT_EQ(mesh.uv2()[v], engine::Vector2(static_cast<float>(i % 2), static_cast<float>(e % 2)));
        EXPECT_EQ(mesh.tangents()[v], engine::Vector4(1, 0, 0, -1));
        ExpectNear({0, 1, 0}, mesh.normals()[v]);
    }
    // The first square's two triangles, in order.
    const std::vector<std::uint32_t> triangles = mesh.triangles();
    const std::vector<std::uint32_t> first(triangles.begin(), triangles.begin() + 6);
    // Vertex 34 is one row further along z and vertex 1 one column along x. In this order the
    // cross product of the edges points up, in line with the normals; swapping two indices would
    // turn the face over.
    EXPECT_EQ(first, (std::vector<std::uint32_t>{0, 34, 1, 1, 34, 35}));
    auto* filter = grid().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh, grid().defaultMesh);
}

TEST_F(GridTest, BuildsThePaintTextureAndTheBoardMaterial) {
    const auto& texture = grid().paintTexture();
    ASSERT_NE(texture, nullptr);
    // One pixel stands for one square, and point filtering keeps the colours of neighbouring
    // squares from blending.
    EXPECT_EQ(texture->width(), 33);
    EXPECT_EQ(texture->height(), 33);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    auto* renderer = grid().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto material = renderer->sharedMaterial();
    ASSERT_NE(material, nullptr);
    // The value is the 11 tiles of a line, not its 33 squares.
    EXPECT_EQ(material->GetInt("_squareQt"), 11);
    EXPECT_EQ(material->mainTexture(), texture);
}

TEST_F(GridTest, AddsTheFlatColliderAndReadsTheLayers) {
    auto* collider = grid().GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    ExpectNear({33.0f, 0.01f, 33.0f}, collider->size());
    // The masks hold a bit, not a layer number: layer 8 becomes 256.
    EXPECT_EQ(grid().layerMaskFloor, 1 << board_test::kGridLayer);
    EXPECT_EQ(grid().layerMaskDefault, 1 << 4); // "Water"
    EXPECT_FLOAT_EQ(grid().halfWidthReel, 16.5f);
    // The corner kept here is the centre of tile (0, 0), not the board's outer corner at -16.5.
    ExpectNear({-15.0f, 0.0f, -15.0f}, grid().topleftCorner);
}

TEST_F(GridTest, PublishesItselfUntilDisabled) {
    EXPECT_EQ(Grid::instance(), &grid());
    grid().sceneObject().SetActive(false);
    EXPECT_EQ(Grid::instance(), nullptr);
}

TEST(GridCreation, StartsInPlayModeWhateverTheModeBefore) {
    engine::testing::TestWorld world;
    // A different mode is set first, so PlayMode afterwards can only come from creating the grid.
    // No step follows, so the switch happens during creation itself.
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    engine::SceneObject::Create("Grid")->AddComponent<Grid>();
    EXPECT_EQ(GameMode::instance().currentState(), GameMode::States::PlayMode);
}

TEST(GridCreation, StartsTheMainCamerasBoardCamera) {
    // The camera is made in the callback because the board looks for the main camera while it is
    // being created; a camera added afterwards would come too late. No frame is stepped before the
    // check.
    BoardWorld board(false, [] {
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().setPosition({0, 20, -20});
        camera->transform().setEulerAngles({45, 0, 0});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<CameraManager>();
    });
    ASSERT_NE(CameraManager::instance(), nullptr);
    EXPECT_EQ(CameraManager::instance(), engine::Camera::main()->GetComponent<CameraManager>());
}

TEST(GridCreation, TilesPaintTheStartingGroundBeforeTheirFirstUpdate) {
    BoardWorld board(false);
    // -1 marks a square that has not been painted yet.
    EXPECT_EQ(board.tile(4, 7).GetTextureID(3), -1);
    board.world.Step(1);
    for (int gx = 0; gx < 33; ++gx) {
        for (int gy = 0; gy < 33; ++gy) {
            // Global square (17, 4) is in tile (5, 1), as its square 2 + 3 * 1 = 5.
            ASSERT_EQ(board.tile(gx / 3, gy / 3).GetTextureID(gx % 3 + 3 * (gy % 3)), 0) << gx << "," << gy;
            ExpectColorNear(board_test::PaintColor(0), board.grid->paintTexture()->GetPixel(gx, gy));
        }
    }
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "No textures assign"), 0u);
}

TEST(GridCreation, AMissingStartingPaintIsReportedNotFatal) {
    BoardWorld board(false);
    // The paints are removed after creation but before the first step, which is when the tiles ask
    // for paint 0.
    board.grid->textureMap.clear();
    board.world.Step(1);
    EXPECT_GT(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "No textures assign for paint[0];"), 0u);
    // The tile still records paint 0; the missing entry costs the colour, not the record.
    EXPECT_EQ(board.tile(0, 0).GetTextureID(0), 0);
}

TEST_F(GridTest, GetColorByIdReadsThePaintButtonColour) {
    grid().textureMap[3].colorInUI = {0.1f, 0.2f, 0.3f, 1.0f};
    EXPECT_EQ(grid().GetColorByID(3), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // An id outside the list, on either side, gives a default colour instead of reading past the
    // ends.
    EXPECT_EQ(grid().GetColorByID(99), engine::Color{});
    EXPECT_EQ(grid().GetColorByID(-1), engine::Color{});
}

// --- Coordinates ---

TEST_F(GridTest, TilePositionAtTheBoardsEdges) {
    struct Case {
        const char* name;
        Vector3 point;
        bool onGrid;
        IVector2 tile, square;
    };
    // Both edges count as on the board. A point on a boundary goes to the higher tile or square: x
    // = -13.5 is 3 units from the near edge, so tile 1, square 0, and z = -15.5 is 1 unit in, so
    // tile 0, square 1.
    const Case cases[] = {
        {"near corner, exactly on the edge", {-16.5f, 0, -16.5f}, true, {0, 0}, {0, 0}},
        {"far corner, exactly on the edge", {16.5f, 0, 16.5f}, true, {11, 11}, {0, 0}},
        {"just inside the far x edge", {16.4f, 0, -16.4f}, true, {10, 0}, {2, 0}},
        {"just outside the near x edge", {-16.6f, 0, 0}, false, {-1, -1}, {-1, -1}},
        {"just outside the far z edge", {0, 0, 16.6f}, false, {-1, -1}, {-1, -1}},
        {"on a tile boundary", {-13.5f, 0, -15.5f}, true, {1, 0}, {0, 1}},
        {"centre, height ignored", {0, 5, 0}, true, {5, 5}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid().IsOnGrid(c.point), c.onGrid);
        // No case expects (7, 7), so a call that left its output unwritten would be noticed.
        // Points off the board must write (-1, -1).
        IVector2 tile(7, 7);
        EXPECT_EQ(grid().TilePosition(c.point, tile), c.onGrid);
        EXPECT_EQ(tile, c.tile);
        IVector2 square(7, 7);
        EXPECT_EQ(grid().TilePosition(c.point, tile, square), c.onGrid);
        EXPECT_EQ(tile, c.tile);
        EXPECT_EQ(square, c.square);
    }
    // The far edge names tile 11, which is no tile.
    IVector2 tile;
    // 33 units from the near edge divided by 3 gives 11, one past the last tile, so callers must
    // still check GetTile for null even when TilePosition returned true.
    grid().TilePosition({16.5f, 0, 0}, tile);
    EXPECT_EQ(grid().GetTile(tile), nullptr);
}

TEST_F(GridTest, FindCloserPositionInGridSquareSize) {
    struct Case {
        const char* name;
        float x;
        bool half, closed;
        int expected;
    };
    // With d the distance from the near edge, plus 0.5 for the half offset, the plain result is
    // ceil(d) - 1: x = -15.2 gives d = 1.3 and square 1. The closed result is d - 1 rounded, with
    // ties going to the even number: x = -14 gives d = 2.5, so 1.5 becomes 2.
    const Case cases[] = {
        {"centre of the first square", -16.0f, false, false, 0},
        {"centre of the first square, nearest", -16.0f, false, true, 0},
        {"boundary 0|1 belongs to the lower square", -15.5f, false, false, 0},
        {"inside square 1", -15.2f, false, false, 1},
        {"inside square 1, nearest boundary", -15.2f, false, true, 0},
        {"half rounds to even (0.5 -> 0)", -15.0f, false, true, 0},
        {"half rounds to even (1.5 -> 2)", -14.0f, false, true, 2},
        {"last square", 16.4f, false, false, 32},
        {"centre of the last square, nearest (31.5 -> 32)", 16.0f, false, true, 32},
        {"the board's near edge is square -1", -16.5f, false, false, -1},
        {"half offset moves up half a square", -15.5f, true, false, 1},
        {"half offset, nearest", -15.5f, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same value on both axes, the half offset on one axis at a time.
        EXPECT_EQ(grid().FindCloserPositionInGridSquareSize({c.x, 0, c.x}, c.half, c.half, c.closed),
                  IVector2(c.expected, c.expected));
        EXPECT_EQ(grid().FindCloserPositionInGridSquareSize({c.x, 0, -16.0f}, c.half, false, c.closed).x,
                  c.expected);
        EXPECT_EQ(grid().FindCloserPositionInGridSquareSize({-16.0f, 0, c.x}, false, c.half, c.closed).y,
                  c.expected);
    }
}

TEST_F(GridTest, FindCloserPositionInGridTileSize) {
    struct Case {
        float x;
        int expected;
    };
    // The result is ceil(d / 3) - 1 and is not clamped: x = 20 is 36.5 units in and gives 12,
    // beyond the last tile. Unlike TilePosition, a boundary belongs to the lower tile here, so
    // -13.5 gives 0.
    const Case cases[] = {{-15.0f, 0}, {-16.5f, -1}, {-13.5f, 0}, {-13.4f, 1}, {15.0f, 10}, {16.5f, 10}, {20.0f, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid().FindCloserPositionInGridTileSize({c.x, 3.0f, c.x}), IVector2(c.expected, c.expected))
            << c.x;
    }
}

TEST_F(GridTest, TileToWorldPositionIsTheSquareCentre) {
    struct Case {
        IVector2 tile, square;
        Vector3 expected;
    };
    // An axis is -16.5 + 3 * tile + square + 0.5, so tile 0 with square 2 lies at -14 and tile 10
    // with square 0 at 14.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {-16, 0, -16}},
        {{10, 10}, {2, 2}, {16, 0, 16}},
        {{5, 5}, {1, 1}, {0, 0, 0}},
        {{0, 10}, {2, 0}, {-14, 0, 14}},
    };
    for (const Case& c : cases) ExpectNear(c.expected, grid().TileToWorldPosition(c.tile, c.square));
}

TEST_F(GridTest, EverySquareCentreConvertsBackToItsSquare) {
    for (int gx = 0; gx < 33; ++gx) {
        for (int gy = 0; gy < 33; ++gy) {
            const IVector2 tile(gx / 3, gy / 3), square(gx % 3, gy % 3);
            // Centres stay clear of the boundaries, where TilePosition and the FindCloser methods
            // choose different sides, so here all of them must agree.
            const Vector3 centre = grid().TileToWorldPosition(tile, square);
            IVector2 t, s;
            ASSERT_TRUE(grid().TilePosition(centre, t, s));
            ASSERT_EQ(t, tile);
            ASSERT_EQ(s, square);
            ASSERT_EQ(grid().FindCloserPositionInGridSquareSize(centre, false, false, false), IVector2(gx, gy));
            ASSERT_EQ(grid().FindCloserPositionInGridTileSize(centre), tile);
        }
    }
}

// --- Touch to board ---

namespace {
// Adds an orthographic main camera looking straight down, so equal distances on the board are
// equal distances on the screen and a touch can be worked out from a board point.
struct GridTouchTest : GridTest {
    engine::Camera* camera = nullptr;

    void SetUp() override {
        auto* object = engine::SceneObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform().setPosition({0, 30, 0});
        object->transform().setEulerAngles({90, 0, 0});
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 20.0f;
    }

    /// Holds one finger where the board point `world` appears raised by `raise` of the screen height.
    void TouchUnder(const Vector3& world, float raise = 0.07f) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The grid reads the board above the finger, so the finger goes lower by the same share of
        // the screen height: with 1000 pixels, 0.07 is 70 pixels.
        const float lowered = screen.y - raise * static_cast<float>(camera->pixelHeight());
        board.world.input().Add(engine::InputEvent::TouchDown(1, {screen.x, lowered}));
        board.world.Step(1);
    }
};
} // namespace

TEST_F(GridTouchTest, FindsTheBoardPointAboveTheFinger) {
    const Vector3 target{4.2f, 0.0f, -7.7f};
    TouchUnder(target);
    // Starts off the board, so a result that was never written would fail the comparison. The
    // raise is not passed here; TouchUnder's default of 0.07 has to match the one the grid uses.
    Vector3 hit{9, 9, 9};
    ASSERT_TRUE(grid().FindMousePositionOnGrid({}, hit));
    EXPECT_NEAR(hit.x, target.x, 0.05f);
    EXPECT_NEAR(hit.z, target.z, 0.05f);
    Vector3 closest;
    ASSERT_TRUE(grid().FindMouseClosestPositionOnGrid({}, closest));
    ExpectNear(hit, closest);
}

TEST_F(GridTouchTest, AMissLeavesTheZeroVector) {
    board.world.input().Add(engine::InputEvent::TouchDown(1, {1.0f, 1.0f}));
    board.world.Step(1);
    Vector3 hit{9, 9, 9};
    EXPECT_FALSE(grid().FindMousePositionOnGrid({}, hit));
    // A miss overwrites the output with zero, which is also the board's centre, so callers must go
    // by the return value and not by the vector.
    ExpectNear({0, 0, 0}, hit);
    hit = {9, 9, 9};
    EXPECT_FALSE(grid().FindMousePositionOnGridClamp({}, hit, false, false, false, 0.07f));
    ExpectNear({0, 0, 0}, hit);
}

TEST_F(GridTouchTest, ClampSnapsToTheSquareCentre) {
    struct Case {
        const char* name;
        bool halfWidth, halfHeight;
        Vector3 expected;
    };
    // The finger is over square (1, 2) of tile (6, 3): global square (19, 11).
    const Case cases[] = {
        {"square centre", false, false, {3.0f, 0.0f, -5.0f}},
        {"even width moves back half a square on x", true, false, {2.5f, 0.0f, -5.0f}},
        {"even height moves back half a square on z", false, true, {3.0f, 0.0f, -5.5f}},
    };
    // The raise of 0.1 must equal the one passed to the clamp call below, or the point found would
    // lie in another row. x = 3.2 is 19.7 units from the near edge, so square 19, whose centre is
    // 3.0.
    TouchUnder({3.2f, 0.0f, -4.9f}, 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 snapped;
        ASSERT_TRUE(grid().FindMousePositionOnGridClamp({}, snapped, c.halfWidth, c.halfHeight, false, 0.1f));
        // An even footprint has its middle on a line between two squares, so its snap point moves
        // from 3.0 to 2.5 on x or from -5.0 to -5.5 on z.
        ExpectNear(c.expected, snapped);
    }
}

TEST_F(GridTouchTest, ClampWithTileReferenceSnapsEverySquareToTheTilesMiddle) {
    const IVector2 tile(2, 8);
    // The middle square of tile (2, 8) is centred at (-9, 0, 9).
    const Vector3 middle = grid().TileToWorldPosition(tile, {1, 1});
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The nudge of 0.2 stays inside the square, which reaches 0.5 from its centre, but leaves
        // the snapping some distance to correct.
        TouchUnder(grid().TileToWorldPosition(tile, {i % 3, i / 3}) + Vector3{0.2f, 0, -0.2f});
        Vector3 snapped;
        ASSERT_TRUE(grid().FindMousePositionOnGridClamp({}, snapped, false, false, true, 0.07f));
        ExpectNear(middle, snapped);
        // Lifting the finger lets the next pass begin a fresh touch with the same finger id.
        board.world.input().Add(engine::InputEvent::TouchUp(1, {0, 0}));
        board.world.Step(2);
    }
}

// --- Action history ---

TEST_F(GridTest, ANewBoardsHistoryRecordsAndRevertsNothing) {
    ReversOption& history = grid().revert();
    EXPECT_TRUE(history.isRecording());
    EXPECT_EQ(history.indexBegin(), 0);
    EXPECT_EQ(history.indexEnd(), 0);
    // Global square (4, 4) is square 4 of tile (1, 1). The paint goes straight into the tile's
    // records, not through a park action.
    board.SetPaint(4, 4, 7);
    auto* object = board.MakeObject(1, 1, 1, {}, {2, 2}, {1, 1});
    ASSERT_EQ(grid().AddSimpleDecoration(object), Grid::ECadastreInfo::Empty);

    // Nothing is in the history, so reverting everything, or index 0, must return quietly and
    // leave the paint and the object in place.
    history.RevertAllActions();
    history.RevertAction(0);
    EXPECT_EQ(board.tile(1, 1).GetTextureID(4), 7);
    EXPECT_EQ(board.tile(2, 2).decorationQuantity(), 1);
    // The one-square object is centred on square (1, 1), which is index 4, at level 0.
    EXPECT_TRUE(board.tile(2, 2).GetCadastreOccupation(4, 0));

    history.StartTrackingActions();
    history.PurgeList();
    EXPECT_TRUE(history.isRecording());
    // Equal begin and end indices mean an empty history; purging keeps them equal and leaves
    // recording on.
    EXPECT_EQ(history.indexBegin(), history.indexEnd());
}
