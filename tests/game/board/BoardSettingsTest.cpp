/*
 * Pins down the board's dimensions, the lifetime of the shared settings, the value semantics of
 * IVector2 and the numeric values of the compass enums. Most checks are plain calls on values; the
 * shared settings instance needs a running TestWorld.
 */
#include <gtest/gtest.h>

#include "game/board/Directions.h"
#include "game/board/GameSettings.h"
#include "game/board/IVector2.h"
#include "game/board/Orientation.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;

TEST(GameSettingsTest, DefaultBoardDimensions) {
    EXPECT_EQ(GameSettings::tileByLine, 11);
    // 11 tiles of 3 squares make 33 squares in a line, and 3 × 3 gives the 9 squares of a tile.
    EXPECT_EQ(GameSettings::squareByLine(), 33);
    EXPECT_EQ(GameSettings::squaresByTile(), 9);
    EXPECT_FLOAT_EQ(GameSettings::tileSize(), 3.0f);
    EXPECT_FLOAT_EQ(GameSettings::boardGameLineSize(), 33.0f);
    EXPECT_EQ(GameSettings::waterColor, 7);
}

TEST(GameSettingsTest, TheSharedInstanceLivesAsLongAsItsEngine) {
    {
        // The inner scope ends this engine before the next one is made, so the second world must
        // begin with an empty level name instead of "park".
        engine::testing::TestWorld world;
        EXPECT_EQ(&GameSettings::instance(), &GameSettings::instance());
        EXPECT_FALSE(GameSettings::instance().isNewGame);
        GameSettings::instance().levelName = "park";
    }
    engine::testing::TestWorld next;
    EXPECT_EQ(GameSettings::instance().levelName, "");
}

TEST(GameSettingsTest, DerivedSizesFollowTheFields) {
    // squareSize is static and outlives the test, so it is put back at the end; otherwise later
    // tests would see tiles of size 6 instead of 3.
    const float savedSize = GameSettings::squareSize;
    GameSettings::squareSize = 2.0f;
    EXPECT_FLOAT_EQ(GameSettings::tileSize(), 6.0f);
    EXPECT_FLOAT_EQ(GameSettings::boardGameLineSize(), 66.0f);
    GameSettings::squareSize = savedSize;
}

TEST(IVector2Test, OperatorsMakeNewValuesAndSetIsShared) {
    IVector2 a(3, -1), b(1, 2);
    EXPECT_EQ(a + b, IVector2(4, 1));
    EXPECT_EQ(a - b, IVector2(2, -3));
    EXPECT_EQ(a * 3, IVector2(9, -3));
    EXPECT_EQ(2 * b, IVector2(2, 4));
    EXPECT_EQ(a.Reverse(), IVector2(-3, 1));
    EXPECT_EQ(a, IVector2(3, -1)); // operands untouched
    IVector2::Shared shared = IVector2::Make(1, 1);
    // Both pointers refer to one vector, so Set through the first is seen through the second,
    // unlike the operators above, which return new values.
    IVector2::Shared holder = shared;
    shared->Set(5, 6);
    EXPECT_EQ(*holder, IVector2(5, 6));
    EXPECT_EQ(IVector2::zero(), IVector2(0, 0));
}

TEST(IVector2Test, EqualityHashCompareAndText) {
    IVector2 v(3, -1);
    EXPECT_TRUE(v.Equals(&v));
    EXPECT_FALSE(v.Equals(nullptr));
    EXPECT_TRUE(v != IVector2(3, 1));
    // The hash is x * 10 + y, so (1, 0) and (0, 10) both give 10; equal hashes do not mean equal
    // vectors.
    EXPECT_EQ(IVector2(1, 0).GetHashCode(), IVector2(0, 10).GetHashCode());
    // The product wraps modulo 2^32 in unsigned arithmetic, where overflow is defined, and becomes
    // -10 as a signed value.
    EXPECT_EQ(IVector2(INT32_MAX, 0).GetHashCode(), static_cast<std::int32_t>(static_cast<std::uint32_t>(INT32_MAX) * 10u));
    EXPECT_EQ(v.CompareTo(nullptr), 1);
    EXPECT_EQ(v.CompareTo(&v), 0);
    IVector2 bigger(4, -5);
    // (3, -1) sorts before (4, -5) although its y is the greater one.
    EXPECT_EQ(v.CompareTo(&bigger), -1);
    EXPECT_EQ(v.ToString(), "IVector2 3 -1");
    EXPECT_EQ(v.CoordonatesToString(), "3 -1");
}

TEST(CompassTest, EastAndWestAreSwappedBetweenTheTwoSets) {
    EXPECT_EQ(static_cast<int>(Orientation::WEST), 16);
    // WEST is 16 in Orientation but 32 here, so a raw cast from one enum to the other does not
    // keep the direction.
    EXPECT_EQ(static_cast<int>(Directions::WEST), 32);
    EXPECT_EQ(static_cast<int>(Orientation::NORTH_EAST), static_cast<int>(Orientation::NORTH) + static_cast<int>(Orientation::EAST));
    EXPECT_EQ(static_cast<int>(Directions::SOUTH_WEST), static_cast<int>(Directions::SOUTH) + static_cast<int>(Directions::WEST));
    EXPECT_EQ(static_cast<int>(Directions::COUNT), 8);
    EXPECT_EQ(static_cast<int>(GameSettings::ECharacters::Ecureil), 4);
}
