/*
 * Checks how canvas scaling, anchors, pivots, nesting, scale and rotation turn into screen rects.
 * Tables hold the inputs and the expected results, and ExpectRect compares them with a tolerance.
 * The tests read screenRect or Contains straight after setting the fields, with no frame stepped,
 * so those answers must follow the current values. Screen y grows upwards from the bottom-left
 * corner.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::UiTestWorld;

namespace {
// One screen size and match value, with the scale expected for the 800x600 reference that the test
// sets.
struct ScaleCase {
    const char* name;
    int screenW, screenH;
    float match;
    float expected;
};

// The scale blends the ratios width / 800 and height / 600. For 1600x600 they are 2 and 1: match 0
// gives 2, match 1 gives 1, and 0.5 gives 2^0.5 * 1^0.5 = 1.41421356.
const ScaleCase kScales[] = {
    {"double_size_screen", 1600, 1200, 0.0f, 2.0f},
    {"match_width_of_a_wide_screen", 1600, 600, 0.0f, 2.0f},
    {"match_height_of_a_wide_screen", 1600, 600, 1.0f, 1.0f},
    {"halfway_is_the_geometric_mean", 1600, 600, 0.5f, 1.41421356f},
    {"small_phone_height", 400, 300, 1.0f, 0.5f},
};

// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// The description is added to the four checks, since the line reported for a failure is in this
// helper and doesn't tell which case was running.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}
} // namespace

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ReferenceResolutionFitsTheScreen) {
    UiTestWorld w;
    const ScaleCase& c = GetParam();
    Screen::SetResolution(c.screenW, c.screenH);
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->currentScaleFactor(), c.expected, 1e-4f);
    // The canvas measures itself in its own units, so size times scale must give back the screen
    // width: at scale 2 a 1600 pixel screen is 800 units wide. The tolerance is wider because the
    // product also magnifies rounding.
    EXPECT_NEAR(canvas->size().x * c.expected, static_cast<float>(c.screenW), 1e-2f);

    // An element 100 units from the bottom-left corner scales with the canvas.
    Image* image = UiTestWorld::MakeElement("image", canvas->transform(), {100, 50}, {200, 100});
    ExpectRect(image->rectTransform().screenRect(),
               {100 * c.expected, 50 * c.expected, 200 * c.expected, 100 * c.expected}, c.name);
}

// The case name becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores; hence names without spaces.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaleTest, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    SceneObject* o = SceneObject::Create("panel", &canvas->transform());
    RectTransform* r = o->AddComponent<RectTransform>();

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top right corner, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 760, 580}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}, {0, 20, 800, 80}},
    };
    // One rect serves the whole table, so the five fields are set anew for each case. On the
    // 800x600 canvas the top-right case gives x = 800 - 10 - 100 = 690 and y = 600 - 10 - 50 =
    // 540. With stretched anchors sizeDelta is added to the anchored span: 800 - 40 = 760 wide,
    // leaving 20 on each side.
    for (const Case& c : cases) {
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.position;
        r->sizeDelta = c.size;
        ExpectRect(r->screenRect(), c.expected, c.name);
    }
}

TEST(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    Image* parent = UiTestWorld::MakeElement("parent", canvas->transform(), {100, 100}, {200, 200});
    Image* child = UiTestWorld::MakeElement("child", parent->transform(), {10, 20}, {50, 50});
    ExpectRect(child->rectTransform().screenRect(), {110, 120, 50, 50}, "nested");

    // Squashing the parent about its centre pivot squashes the child with it.
    parent->rectTransform().pivot = {0.5f, 0.5f};
    // With the pivot now in the middle, (200, 200) keeps the 200x200 rect where it was, from 100
    // to 300.
    parent->rectTransform().anchoredPosition = {200, 200};
    // Width halves about x = 200, so the parent spans 150 to 250. The child's offset and width
    // halve with it: 150 + 10 * 0.5 = 155 and 50 * 0.5 = 25. Its y values stay the same.
    parent->transform().setLocalScale({0.5f, 1, 1});
    ExpectRect(parent->rectTransform().screenRect(), {150, 100, 100, 200}, "scaled parent");
    ExpectRect(child->rectTransform().screenRect(), {155, 120, 25, 50}, "child of a scaled parent");
}

TEST(RectTransformTest, ContainsFollowsRotation) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    Image* bar = UiTestWorld::MakeElement("bar", canvas->transform(), {0, 0}, {200, 20});
    RectTransform& r = bar->rectTransform();
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {400, 300};
    // The bar covers x 300 to 500 and y 290 to 310. Turned by 90 degrees it covers x 390 to 410
    // and y 200 to 400, so the two answers swap.
    EXPECT_TRUE(r.Contains({490, 300}));
    EXPECT_FALSE(r.Contains({400, 380}));
    bar->transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(r.Contains({490, 300}));
    EXPECT_TRUE(r.Contains({400, 380}));
}
