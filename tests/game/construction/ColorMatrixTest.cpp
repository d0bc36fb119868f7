/*
 * Checks how Grid turns a 32 x 32 colour matrix. Each source cell holds its own row and column as
 * a colour, so a turned matrix shows directly where each value came from. Single cells are checked
 * first, then combinations of turns, and last the inputs of a wrong size, which must come back
 * unchanged with an error logged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"

using namespace Marrowick::Wildmere;

namespace {
constexpr int kN = 32;

// Cell (row, column) of the 32 x 32 matrix, stored row by row, carries its own coordinates.
engine::Color Cell(int row, int column) { return {static_cast<float>(row), static_cast<float>(column), 0.0f, 1.0f}; }

// The push order must match the index in At: cell (3, 17) is element 3 * 32 + 17 = 113.
std::vector<engine::Color> Numbered() {
    std::vector<engine::Color> m;
    for (int i = 0; i < kN; ++i) {
        for (int j = 0; j < kN; ++j) m.push_back(Cell(i, j));
    }
    return m;
}

engine::Color At(const std::vector<engine::Color>& m, int row, int column) {
    return m[static_cast<std::size_t>(row * kN + column)];
}
} // namespace

// For (3, 17) the quarter turn reads source cell (14, 3) and MirrorMatrix reads (28, 14). The
// latter reverses both axes, so it is a half turn, not a reflection.
TEST(ColorMatrixTest, QuarterAndHalfTurnsReadTheDocumentedCells) {
    ASSERT_EQ(GameSettings::texureSize, kN);
    const std::vector<engine::Color> m = Numbered();
    const std::vector<engine::Color> rotated = Grid::RotateMatrix(m);
    const std::vector<engine::Color> mirrored = Grid::MirrorMatrix(m);
    struct Case {
        int i, j;
    };
    for (const Case c : {Case{0, 0}, Case{0, 31}, Case{31, 0}, Case{31, 31}, Case{3, 17}, Case{20, 9}}) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.i << "," << c.j);
        EXPECT_EQ(At(rotated, c.i, c.j), Cell(kN - 1 - c.j, c.i));
        EXPECT_EQ(At(mirrored, c.i, c.j), Cell(kN - 1 - c.i, kN - 1 - c.j));
    }
}

TEST(ColorMatrixTest, TurnsComposeAsRotations) {
    const std::vector<engine::Color> m = Numbered();
    const auto r = [](const std::vector<engine::Color>& x) { return Grid::RotateMatrix(x); };
    EXPECT_EQ(r(r(m)), Grid::MirrorMatrix(m));
    EXPECT_EQ(r(r(r(r(m)))), m);
    EXPECT_EQ(Grid::MirrorMatrix(Grid::MirrorMatrix(m)), m);
    // Functions that returned their input untouched would pass the three checks above; this one
    // rules them out.
    EXPECT_NE(r(m), m);
}

TEST(ColorMatrixTest, MatricesOfAnotherSizeAreLeftAloneAndReported) {
    engine::Log::setStderrEnabled(false);
    // Clearing first keeps earlier messages out of the counts below.
    engine::Log::Clear();
    const std::vector<engine::Color> small(9, engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(Grid::RotateMatrix(small), small);
    EXPECT_EQ(Grid::MirrorMatrix({}), std::vector<engine::Color>{});
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "RotateMatrix: expected 32 x 32 colours, got 9"), 1u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "MirrorMatrix"), 1u);
}
