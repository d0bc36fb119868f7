/*
 * Checks what the interface system puts into a draw list: the order of quads, their colours,
 * corners and texture coordinates. A test builds canvases and elements in a UiTestWorld, calls
 * Draw on a ScreenDrawList and inspects the quads, with no frame stepped in between. Properties
 * are changed directly on the components and show up in the next Draw. Screen y grows upwards, so
 * corner 0 is the bottom-left and corner 2 the top-right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::UiTestWorld;

namespace {
// Draws into a fresh list, so the result holds this draw's quads alone, first drawn first.
std::vector<Color> DrawnColours() {
    ScreenDrawList list;
    UiSystem::Get().Draw(list);
    std::vector<Color> out;
    for (const ScreenQuad& q : list.quads()) out.push_back(q.color);
    return out;
}
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
} // namespace

TEST(DrawOrderTest, SiblingOrderIsDrawingOrderAndCanvasesSortByOrder) {
    UiTestWorld w;
    // Made before the back canvas but given the higher order, so creation order can't produce the
    // expected result by accident.
    Canvas* front = UiTestWorld::MakeCanvas("front", 5);
    Canvas* back = UiTestWorld::MakeCanvas("back", 0);
    Image* a = UiTestWorld::MakeElement("a", back->transform(), {0, 0}, {10, 10});
    Image* b = UiTestWorld::MakeElement("b", back->transform(), {0, 0}, {10, 10});
    Image* c = UiTestWorld::MakeElement("c", front->transform(), {0, 0}, {10, 10});
    a->color = kRed;
    b->color = kGreen;
    c->color = kBlue;
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{kRed, kGreen, kBlue}));
    // Last among its siblings means drawn last, hence on top; the other canvas is not affected.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{kGreen, kRed, kBlue}));
    // Two ways of hiding: b loses its own quad, while disabling the front canvas takes c with it.
    // Only a is left.
    b->setEnabled(false);
    front->setEnabled(false);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{kRed}));
}

TEST(DrawOrderTest, CanvasGroupAlphaFadesItsBranch) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    Image* panel = UiTestWorld::MakeElement("panel", canvas->transform(), {0, 0}, {10, 10});
    Image* inner = UiTestWorld::MakeElement("inner", panel->transform(), {0, 0}, {10, 10});
    // The group sits on the panel itself and fades the panel's own image as well as its child: 1 *
    // 0.5 = 0.5 for the panel, 0.5 * 0.5 = 0.25 for the inner image.
    panel->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->color = {1, 1, 1, 0.5f};
    auto colours = DrawnColours();
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.5f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.25f);
}

TEST(DrawOrderTest, ImagesUseTheirSpriteAndPreserveAspect) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    auto texture = Texture2D::Create(64, 32);
    Image* image = UiTestWorld::MakeElement("icon", canvas->transform(), {0, 0}, {100, 100});
    // The left half of a 64x32 texture: u spans 32 / 64 = 0.5 and v spans 32 / 32 = 1. The sprite
    // is square, so keeping its aspect still fills the 100x100 rect.
    image->sprite = Sprite::Create(texture, {0, 0, 32, 32});
    image->preserveAspect = true;
    ScreenDrawList list;
    UiSystem::Get().Draw(list);
    ASSERT_EQ(list.quads().size(), 1u);
    const ScreenQuad& q = list.quads()[0];
    EXPECT_EQ(q.texture, texture.get());
    EXPECT_EQ(q.uv, (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(q.corners[0], Vector2(0, 0));
    EXPECT_EQ(q.corners[2], Vector2(100, 100));

    // Without a rect the sprite covers the whole 64x32 texture. At width 100 its height is 50,
    // which leaves (100 - 50) / 2 = 25 above and below.
    image->sprite = Sprite::Create(texture);
    list.Clear();
    UiSystem::Get().Draw(list);
    EXPECT_EQ(list.quads()[0].corners[0], Vector2(0, 25)) << "a 2:1 sprite centred in a square";
    EXPECT_EQ(list.quads()[0].corners[2], Vector2(100, 75));
}

TEST(DrawOrderTest, TextDrawsOneQuadPerVisibleGlyphInsideItsRect) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    Text* text = UiTestWorld::MakeElement<Text>("label", canvas->transform(), {100, 100}, {300, 100});
    text->text = "Hi there";
    text->fontSize = 24;
    text->color = kGreen;
    ScreenDrawList list;
    UiSystem::Get().Draw(list);
    ASSERT_EQ(list.quads().size(), 7u) << "the space draws nothing";
    for (const ScreenQuad& q : list.quads()) {
        EXPECT_EQ(q.color, kGreen);
        EXPECT_GE(q.corners[0].x, 100.0f);
        // The rect spans y 100 to 200; the small tolerance allows for float rounding at the top
        // edge.
        EXPECT_LE(q.corners[2].y, 200.0f + 1e-3f);
        EXPECT_GT(q.uv.width, 0.0f);
    }
    EXPECT_LT(list.quads()[0].corners[0].x, list.quads()[1].corners[0].x);

    // Wrapping moves the second word to a lower line.
    text->rectTransform().sizeDelta = {40, 100};
    list.Clear();
    UiSystem::Get().Draw(list);
    ASSERT_EQ(list.quads().size(), 7u);
    // "Hi" takes quads 0 and 1, so quad 2 is the "t" of "there". A lower line has a smaller y.
    EXPECT_LT(list.quads()[2].corners[0].y, list.quads()[0].corners[0].y - 10.0f);

    // Lines that do not fit are dropped.
    text->rectTransform().sizeDelta = {40, 30};
    list.Clear();
    UiSystem::Get().Draw(list);
    // A height of 30 has room for one line at size 24, so the two glyphs of "Hi" remain.
    EXPECT_EQ(list.quads().size(), 2u);

    Vector2 preferred = text->preferredSize();
    // The rect is now 40 wide, yet more than 60 is preferred: the preferred width is not cut down
    // to the current rect.
    EXPECT_GT(preferred.x, 60.0f);
    EXPECT_GT(preferred.y, 24.0f);
}

TEST(DrawOrderTest, AnUnreadableFontLogsAndFallsBack) {
    UiTestWorld w;
    auto font = Font::Load(WM_TEST_DATA_DIR "/render/not-a-font.ttf");
    // A failed load hands back the default font itself, so callers get a usable font and the log
    // tells them about the failure.
    EXPECT_EQ(font, Font::Default());
    EXPECT_EQ(Log::Count(LogLevel::Error, "not-a-font.ttf"), 1u);
    EXPECT_TRUE(font->valid());
}

TEST(DrawOrderTest, RawImagesShowAnyTexture) {
    UiTestWorld w;
    Canvas* canvas = UiTestWorld::MakeCanvas();
    RawImage* raw = UiTestWorld::MakeElement<RawImage>("photo", canvas->transform(), {10, 10}, {20, 20});
    auto texture = Texture2D::Create(4, 4);
    raw->texture = texture;
    // The middle half of the texture in both directions. It has to reach the quad unchanged, as a
    // raw image has no sprite to take coordinates from.
    raw->uvRect = {0.25f, 0.25f, 0.5f, 0.5f};
    ScreenDrawList list;
    UiSystem::Get().Draw(list);
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].texture, texture.get());
    EXPECT_EQ(list.quads()[0].uv, raw->uvRect);
}
