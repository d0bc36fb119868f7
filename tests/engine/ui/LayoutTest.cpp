/*
 * Checks where the row, column and grid layout groups place and size their children. Build makes a
 * panel with equal children, a test adds one group to it and sets its fields, and Positions forces
 * a layout pass before reading the rects. Results are given relative to the panel's top-left
 * corner with y down, so that expected values read like a page. The numbers rely on the fixture's
 * panel and child sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::UiTestWorld;

namespace {
// A 400x300 panel at (100, 100) holding `count` 50x40 children.
struct LayoutFixture : ::testing::Test {
    // Has to run before anything else in a test, since the other members use the canvas, panel and
    // children it creates.
    void Build(int count) {
        canvas = UiTestWorld::MakeCanvas();
        panel = UiTestWorld::MakeElement("panel", canvas->transform(), {100, 100}, {400, 300});
        for (int i = 0; i < count; ++i) {
            children.push_back(UiTestWorld::MakeElement("c" + std::to_string(i), panel->transform(), {0, 0}, {50, 40}));
        }
    }
    std::vector<Vector2> Positions() {
        // Without this pass the rects would still show the state from before the fields were
        // changed.
        UiSystem::Get().UpdateLayout();
        std::vector<Vector2> out;
        // Inactive children are listed too, so an index here matches the index in children.
        for (Image* c : children) {
            Rect r = c->rectTransform().screenRect();
            // Top-left corner relative to the panel's top-left (y down).
            out.emplace_back(r.x - 100.0f, 400.0f - r.yMax());
        }
        return out;
    }
    // Doesn't run a layout pass itself: call Positions first, or the size may be out of date.
    Vector2 SizeOf(int i) { return children[static_cast<std::size_t>(i)]->rectTransform().screenRect().size(); }

    UiTestWorld w;
    Canvas* canvas = nullptr;
    Image* panel = nullptr;
    std::vector<Image*> children;
};

using Points = std::vector<Vector2>;
} // namespace

TEST_F(LayoutFixture, HorizontalRowWithPaddingAndSpacing) {
    Build(3);
    auto* row = panel->sceneObject().AddComponent<HorizontalLayoutGroup>();
    // Left 5 and top 7. The children then start at 5, 5 + 50 + 10 = 65 and 65 + 60 = 125.
    row->padding = {5, 0, 7, 0};
    row->spacing = 10;
    EXPECT_EQ(Positions(), (Points{{5, 7}, {65, 7}, {125, 7}}));

    row->childAlignment = TextAnchor::MiddleCenter;
    // Row width 170 in an inner width of 395; inner height 293.
    float x0 = 5 + (395 - 170) * 0.5f, y = 7 + (293 - 40) * 0.5f;
    EXPECT_EQ(Positions(), (Points{{x0, y}, {x0 + 60, y}, {x0 + 120, y}}));

    row->reverseArrangement = true;
    // Reversed, the last child takes the place the first one had.
    EXPECT_EQ(Positions()[2], Vector2(x0, y));
}

TEST_F(LayoutFixture, HorizontalControlAndExpandShareTheWidth) {
    Build(4);
    auto* row = panel->sceneObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    // Control lets the row set the child sizes and expand shares out the room: the height grows
    // from 40 to the panel's 300.
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = true;
    Points p = Positions();
    EXPECT_EQ(SizeOf(0), Vector2(85, 300)); // (400 - 3 * 20) / 4
    // Three children and three gaps come before it: 3 * (85 + 20) = 315.
    EXPECT_EQ(p[3], Vector2(315, 0));
}

TEST_F(LayoutFixture, VerticalColumnSkipsInactiveChildren) {
    Build(3);
    auto* column = panel->sceneObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    children[1]->sceneObject().SetActive(false);
    Points p = Positions();
    EXPECT_EQ(p[0], Vector2(0, 0));
    // The inactive child takes neither room nor spacing: 40 + 4 = 44, where a counted one would
    // push this to 88.
    EXPECT_EQ(p[2], Vector2(0, 44));
}

TEST_F(LayoutFixture, GridFillsRowsOrColumnsFromItsStartCorner) {
    Build(5);
    auto* grid = panel->sceneObject().AddComponent<GridLayoutGroup>();
    // Neighbouring cells are 100 + 10 = 110 apart across and 50 + 5 = 55 down. Three columns need
    // 3 * 100 + 2 * 10 = 320 of the 400 units; a fourth would need 430.
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Points expected;
    } cases[] = {
        {"flexible: three fit in 400", GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal, {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal, {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
        {"two rows filled column-wise", GridLayoutGroup::Constraint::FixedRowCount, 2, GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical, {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
        {"two columns from the lower right", GridLayoutGroup::Constraint::FixedColumnCount, 2,
         GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal,
         {{110, 110}, {0, 110}, {110, 55}, {0, 55}, {110, 0}}},
    };
    // The same grid serves the whole table, so a case sets the four fields that vary and nothing
    // carries over. In the lower-right case five children in two columns make three rows, and the
    // first child sits at (110, 2 * 55); the block of cells itself stays at the panel's top-left.
    for (const Case& c : cases) {
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        EXPECT_EQ(Positions(), c.expected) << c.name;
        // The grid replaces the children's own 50x40 with its cell size.
        EXPECT_EQ(SizeOf(4), Vector2(100, 50)) << c.name;
    }
}
