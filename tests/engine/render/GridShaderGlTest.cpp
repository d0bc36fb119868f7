// The board's ground shader ("Custom/GridShader") drawn offscreen over a
// one-tile board of 3 x 3 squares built like the game's: uv over the board,
// a 0/1 checker in uv2, a point-filtered paint texture whose alpha marks
// water (1 ground, 0.5 water). Seen from straight above with an orthographic
// camera, 30 pixels per square.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GlRenderFixture.h"

using namespace engine;
using engine::testing::Luma;
using engine::testing::Near;
using engine::testing::PixelAt;

namespace {
constexpr int kSquares = 3;           // one tile
constexpr int kPixelsPerSquare = 30;  // orthographic size 2 on a 120-pixel-high screen
constexpr Color kPaint{0.3f, 0.5f, 0.2f, 1.0f}; // dark enough that nothing saturates
constexpr float kAmbient = 0.3f;
constexpr float kLight = 0.8f;

std::shared_ptr<Mesh> BoardMesh() {
    const int side = kSquares + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv, uv2;
    for (int e = 0; e <= kSquares; ++e) {
        for (int i = 0; i <= kSquares; ++i) {
            vertices.push_back({static_cast<float>(i) - 1.5f, 0.0f, static_cast<float>(e) - 1.5f});
            uv.push_back({static_cast<float>(i) / kSquares, static_cast<float>(e) / kSquares});
            uv2.push_back({static_cast<float>(i % 2), static_cast<float>(e % 2)});
        }
    }
    std::vector<std::uint32_t> triangles;
    for (int e = 0; e < kSquares; ++e) {
        for (int i = 0; i < kSquares; ++i) {
            const auto v = static_cast<std::uint32_t>(e * side + i), up = static_cast<std::uint32_t>(side);
            triangles.insert(triangles.end(), {v, v + up, v + 1, v + 1, v + up, v + up + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uv));
    mesh->setUv2(std::move(uv2));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

class GridShaderTest : public engine::testing::GlRenderFixture {
protected:
    void SetUp() override {
        GlRenderFixture::SetUp();
        if (IsSkipped()) return;
        Camera* camera = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
        camera->orthographicSize = 2.0f;
        MakeLight(kTravel, {1, 1, 1, 1}, kLight);
        RenderSettings::setAmbientLight({kAmbient, kAmbient, kAmbient, 1});
        paint = Texture2D::Create(kSquares, kSquares, FilterMode::Point, WrapMode::Clamp);
        paint->Fill(kPaint);
        // The middle square: water of the very same colour.
        paint->SetPixel(1, 1, {kPaint.r, kPaint.g, kPaint.b, 0.5f});
        paint->Apply();
        material = Material::Create("Custom/GridShader");
        material->SetInt("_squareQt", 1);
        material->setMainTexture(paint);
        engine::testing::RenderTestWorld::MakeRenderer("Grid", BoardMesh(), material);
    }

    /// Screen pixel of square (column, row) at (fx, fy) inside it (0..1 from its lower-left corner).
    static Color Square(const PngImage& image, int column, int row, float fx = 0.5f, float fy = 0.5f) {
        const float left = engine::testing::kWidth / 2.0f - 1.5f * kPixelsPerSquare;
        const float bottom = engine::testing::kHeight / 2.0f - 1.5f * kPixelsPerSquare;
        return PixelAt(image, static_cast<int>(left + (column + fx) * kPixelsPerSquare),
                       static_cast<int>(bottom + (row + fy) * kPixelsPerSquare));
    }

    const Vector3 kTravel = glm::normalize(Vector3(0.3f, -1.0f, 0.2f));
    std::shared_ptr<Texture2D> paint;
    std::shared_ptr<Material> material;
};
} // namespace

TEST_F(GridShaderTest, GroundSquaresShowTheirPaintLitLikeEverythingElse) {
    PngImage image = Frame();
    const float wrap = glm::dot(Vector3(0, 1, 0), -kTravel) * 0.5f + 0.5f;
    const float light = kAmbient + kLight * wrap * wrap; // an upward face: the full ambient
    EXPECT_TRUE(Near(Square(image, 0, 0), {kPaint.r * light, kPaint.g * light, kPaint.b * light, 1}));
    EXPECT_TRUE(Near(Square(image, 2, 1), Square(image, 0, 0), 0.01f)) << "every ground square alike";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(GridShaderTest, SquareBordersAreSoftlyDarker) {
    PngImage image = Frame();
    const Color centre = Square(image, 0, 0);
    const Color edge = Square(image, 0, 0, 0.5f, 0.99f); // on the side shared with square (0, 1)
    const Color near = Square(image, 0, 0, 0.5f, 0.9f);
    EXPECT_LT(Luma(edge), Luma(centre) - 0.03f);
    EXPECT_LE(Luma(edge), Luma(near));
    EXPECT_LT(Luma(near), Luma(centre) + 0.005f);
    EXPECT_GT(Luma(edge), Luma(centre) * 0.75f) << "a soft line, not a black one";
    EXPECT_GT(edge.g, edge.r) << "the border keeps the paint's hue";
}

TEST_F(GridShaderTest, WaterSquaresLookDifferentFromGroundOfTheSameColour) {
    PngImage image = Frame();
    const Color ground = Square(image, 0, 0), water = Square(image, 1, 1);
    EXPECT_FALSE(Near(water, ground, 0.05f)) << "the alpha marker makes it water";

    material->SetFloat("_WaterSheen", 0.0f); // the rim alone, without the light the ripples catch
    image = Frame();
    const Color shore = Square(image, 1, 1, 0.03f, 0.5f); // beside land
    EXPECT_GT(Luma(shore), Luma(Square(image, 1, 1, 0.4f, 0.5f)) + 0.05f) << "lighter where it meets land";
}

TEST_F(GridShaderTest, WaterRipplesMoveWithTimeWhileGroundStaysStill) {
    PngImage before = Frame();
    w.world.StepSeconds(0.7);
    PngImage after = Frame();
    float waterChange = 0.0f;
    for (float f = 0.3f; f <= 0.71f; f += 0.1f) {
        for (float g = 0.3f; g <= 0.71f; g += 0.1f) {
            const float change = std::abs(Luma(Square(after, 1, 1, f, g)) - Luma(Square(before, 1, 1, f, g)));
            waterChange = std::max(waterChange, change);
        }
    }
    EXPECT_GT(waterChange, 0.02f);
    EXPECT_TRUE(Near(Square(after, 0, 2), Square(before, 0, 2), 0.005f));
}
