// Pressing interface buttons by name and listing them for the state dump.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/UiAutomation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Gives each test an 800 x 600 screen with one canvas, and records clicks as text so that their
// order can be checked as well as their number.
class UiAutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(800, 600);
        RenderSystem::Get();
        canvas_ = SceneObject::Create("Canvas");
        Canvas* canvas = canvas_->AddComponent<Canvas>();
        // Keeps one canvas unit equal to one pixel, so positions and sizes given to MakeButton can
        // be compared directly with screen rectangles.
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    }

    /// A button whose bottom-left corner is at `position` (pixels).
    Button* MakeButton(const std::string& name, Vector2 position, Vector2 size) {
        SceneObject* object = SceneObject::Create(name, &canvas_->transform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        // With both anchors and the pivot in the parent's bottom-left corner, the anchored
        // position is the button's own bottom-left corner and sizeDelta is its full size.
        // Stretched anchors would make sizeDelta a difference from the parent's size instead.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        // The name is captured by copy because the parameter is a reference that may be gone when
        // the click comes. Each click appends the name and a semicolon.
        button->onClick.AddListener([this, name] { clicks_ += name + ";"; });
        return button;
    }

    // Declared first, so the world is built before the other members and destroyed after them. The
    // canvas pointer below doesn't own its object.
    TestWorld world_;
    SceneObject* canvas_ = nullptr;
    std::string clicks_;
};

TEST_F(UiAutomationTest, ClickRunsTheNamedButtonsClick) {
    MakeButton("Play", {10, 10}, {100, 50});
    MakeButton("Layer 0 Button 1", {200, 10}, {100, 50});
    std::string error;
    EXPECT_TRUE(UiAutomation::Click("Layer 0 Button 1", error)) << error;
    // A target can be a path as well as a bare name. The log then reads in order of the calls, not
    // of creation: "Layer 0 Button 1;" before "Play;".
    EXPECT_TRUE(UiAutomation::Click("Canvas/Play", error)) << error;
    EXPECT_EQ(clicks_, "Layer 0 Button 1;Play;");
}

// One click that must fail. Unlike the command line tests, the error here is the complete message
// and is compared for equality.
struct RefusedClick {
    const char* name;
    const char* target;
    const char* error;
};

// UiAutomationTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class RefusedClickTest : public UiAutomationTest, public ::testing::WithParamInterface<RefusedClick> {};

TEST_P(RefusedClickTest, ExplainsWhy) {
    // Every case builds all the unsuitable targets, and the parameter picks the one to click. The
    // final check on clicks_ shows that no listener ran, neither the target's nor another
    // button's.
    MakeButton("Disabled", {0, 0}, {10, 10})->interactable = false;
    MakeButton("Hidden", {0, 0}, {10, 10})->sceneObject().SetActive(false);
    SceneObject::Create("Plain", &canvas_->transform());
    std::string error;
    EXPECT_FALSE(UiAutomation::Click(GetParam().target, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(clicks_, "");
}

// An inactive object gives the same message as one that doesn't exist, because the lookup
// considers active objects only. The Button component and its interactable flag matter once an
// object is found.
INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedClickTest,
    ::testing::Values(RefusedClick{"Missing", "Nowhere", "no active object named 'Nowhere'"},
                      RefusedClick{"Inactive", "Hidden", "no active object named 'Hidden'"},
                      RefusedClick{"NotAButton", "Plain", "'Plain' has no Button"},
                      RefusedClick{"NotInteractable", "Disabled", "the button 'Disabled' is not interactable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiAutomationTest, ButtonsSectionListsEveryButtonWithItsScreenRect) {
    MakeButton("Play", {10, 20}, {100, 50});
    // Inactive buttons are listed although they can't be clicked by name, so a reader of the dump
    // can tell a hidden button from a missing one.
    Button* hidden = MakeButton("Hidden", {300, 400}, {64, 32});
    hidden->interactable = false;
    hidden->sceneObject().SetActive(false);

    const nlohmann::json section = UiAutomation::ButtonsSection();
    ASSERT_EQ(section.size(), 2u);
    // The rectangle is x, y, width and height in pixels: the corner (10, 20) and the size 100 x 50
    // passed to MakeButton.
    EXPECT_EQ(section[0], (nlohmann::json{{"name", "Play"},
                                          {"active", true},
                                          {"interactable", true},
                                          {"rect", {10.0, 20.0, 100.0, 50.0}}}));
    EXPECT_EQ(section[1]["name"], "Hidden");
    EXPECT_EQ(section[1]["active"], false);
    EXPECT_EQ(section[1]["interactable"], false);
}

// The result is null and not an empty array, since the state dump leaves out a section whose value
// is null.
TEST_F(UiAutomationTest, NoButtonsNoSection) { EXPECT_TRUE(UiAutomation::ButtonsSection().is_null()); }

} // namespace
} // namespace engine::testing
