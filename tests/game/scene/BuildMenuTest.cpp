// The game scene's build menu, generated from "BuildUI_Datas": its tabs,
// its operations and its object buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/StateDump.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/board/GameMode.h"
#include "game/camera/DayCycleManager.h"
#include "game/construction/PaintGrid.h"
#include "game/services/ButtonRepeatable.h"
#include "game/ui/BuildUIDynamic.h"
#include "game/ui/GameProgram.h"
#include "game/ui/UIDragDrop.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using States = GameMode::States;

// Loads the real game scene and leaves it in edit mode with the menu found. The tests name objects
// as the menu generates them, "Layer L Button B" for a button and "TAB : " before that name for
// the tab it opens, so a change in the naming or in the order of the menu data reaches the tests
// too.
class BuildMenuTest : public ::testing::Test {
protected:
    // The game mode, input, screen and dump sections are shared by the whole process, so they are
    // set before the load and a previous test cannot leak into this one. The scene folder and the
    // game program also have to be installed before the scene is loaded. A failed ASSERT here
    // keeps the test body from running, so the tests may use menu without a check.
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(States::PlayMode);
        engine::Screen::SetResolution(1280, 720);
        engine::StateDump::ClearSections();
        engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
        GameProgram::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        world.Step(2);
        menu = engine::SceneObject::Find("Build Menu")->GetComponent<BuildUIDynamic>();
        ASSERT_NE(menu, nullptr);
        // The tabs show outside play mode, where building happens.
        GameMode::instance().ChangeState(States::EditMode);
        world.Step();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::StateDump::ClearSections();
    }
    /// The menu's object named `name`, active or not.
    engine::SceneObject* Object(const std::string& name) const { return Search(menu->sceneObject(), name); }
    // Depth first, a parent before its children, and the first match wins. Inactive children are
    // visited as well, which the tests need to reach buttons in closed tabs.
    static engine::SceneObject* Search(engine::SceneObject& from, const std::string& name) {
        if (from.name() == name) return &from;
        for (const auto& child : from.children()) {
            if (engine::SceneObject* found = Search(*child, name)) return found;
        }
        return nullptr;
    }
    // A name that is not in the menu counts as inactive.
    bool Active(const std::string& name) const { return Object(name) && Object(name)->activeInHierarchy(); }
    void Press(const std::string& name) {
        engine::SceneObject* button = Object(name);
        ASSERT_NE(button, nullptr) << name;
        // Fires the button's event directly, with no touch position involved, so the button need
        // not be on screen. The frame after it lets the menu and the animators follow.
        button->GetComponent<ButtonRepeatable>()->onPointerDown.Invoke();
        world.Step();
    }
    bool Pressed(const std::string& name) const { return Object(name)->GetComponent<engine::Animator>()->GetBool("VeryPressed"); }

    engine::testing::TestWorld world;
    BuildUIDynamic* menu = nullptr;
};

} // namespace

TEST_F(BuildMenuTest, TheFirstCategoryIsOpenAtStartAndOneTabOfALevelAtATime) {
    EXPECT_TRUE(Active("TAB : Main"));
    EXPECT_TRUE(Active("TAB : Layer 0 Button 0"));
    EXPECT_TRUE(Pressed("Layer 0 Button 0"));
    // Opening a tab closes its neighbour on the same level and releases that neighbour's button,
    // but the game stays in edit mode.
    Press("Layer 0 Button 2");
    EXPECT_FALSE(Active("TAB : Layer 0 Button 0"));
    EXPECT_TRUE(Active("TAB : Layer 0 Button 2"));
    EXPECT_FALSE(Pressed("Layer 0 Button 0"));
    EXPECT_EQ(GameMode::instance().currentState(), States::EditMode);
    Press("Layer 0 Button 2");
    EXPECT_FALSE(Active("TAB : Layer 0 Button 2")) << "pressing the open tab's button closes it";
}

TEST_F(BuildMenuTest, ThePaintTabChoosesPaintsByPosition) {
    Press("Layer 0 Button 6");
    ASSERT_TRUE(Active("TAB : Layer 0 Button 6"));
    // The button's place in the layer is the paint's index, so Button 2 selects paint 2. Choosing
    // a paint is also what switches the game to paint mode.
    Press("Layer 7 Button 2");
    EXPECT_EQ(GameMode::instance().currentState(), States::PaintMode);
    EXPECT_EQ(PaintGrid::instance()->currentColorSelect, 2);
    const auto* icon = Object("Layer 7 Button 2")->GetComponentInChildren<engine::Image>();
    EXPECT_NE(icon->sprite, nullptr) << "a colour button shows its paint";
}

TEST_F(BuildMenuTest, ObjectButtonsShowTheirObjectAndCycleTheirStates) {
    // This button belongs to the category that is open from the start, so no tab has to be pressed
    // first.
    auto* drag = Object("Layer 1 Button 0")->GetComponent<UIDragDrop>();
    ASSERT_NE(drag, nullptr);
    ASSERT_NE(drag->buttonLogo.get(), nullptr);
    EXPECT_EQ(drag->buttonLogo->sprite, drag->buttonState[0].buttonLogo);
    EXPECT_NE(drag->buttonLogo->sprite, nullptr);
    // The garden button of the decorations offers three objects; a tap moves on.
    Press("Layer 0 Button 2");
    auto* garden = Object("Layer 3 Button 6")->GetComponent<UIDragDrop>();
    ASSERT_NE(garden, nullptr);
    ASSERT_EQ(garden->buttonState.size(), 3u);
    for (int tap = 1; tap <= 3; ++tap) {
        garden->OnPointerDown();
        garden->OnPointerUp();
        // Down and up without a move between them is a tap, not a drag. With three states the taps
        // give 1, 2 and then 3 % 3 = 0, back at the first object.
        EXPECT_EQ(garden->_currentButtonState, tap % 3);
    }
}

TEST_F(BuildMenuTest, TheTabsHideWhileTheParkPlays) {
    GameMode::instance().ChangeState(States::PlayMode);
    world.Step();
    EXPECT_FALSE(Active("TAB : Main"));
    EXPECT_TRUE(Active("ModeButton"));
    GameMode::instance().ChangeState(States::EditMode);
    world.Step();
    EXPECT_TRUE(Active("TAB : Layer 0 Button 0")) << "the open tab is open again";
}

TEST_F(BuildMenuTest, TheMainSwitchShowsEditByDayAndEndsInPlay) {
    GameMode::instance().ChangeState(States::PlayMode);
    world.Step();
    DayCycleManager* light = DayCycleManager::instance();
    light->ForceNight();
    // Both checks follow without a frame between them: the switch changes the mode at once, and
    // the light is already Day, not in a transition.
    menu->Trigger_SwitchMode();
    EXPECT_EQ(GameMode::instance().currentState(), States::EditMode);
    EXPECT_EQ(light->currentMode(), DayCycleManager::Mode::Day);
    Press("Layer 0 Button 7"); // the delete tool
    EXPECT_EQ(GameMode::instance().currentState(), States::DeleteMode);
    // From the delete tool the switch leads to play, not back to edit mode, and the night that was
    // forced before building returns.
    menu->Trigger_SwitchMode();
    EXPECT_EQ(GameMode::instance().currentState(), States::PlayMode);
    EXPECT_EQ(light->currentMode(), DayCycleManager::Mode::Night);
}

TEST(UIDragDropTest, NewObjectsFaceTheCamerasQuarter) {
    struct Case {
        float yaw;
        int orientation;
    };
    // Each quarter covers 90 degrees and the yaw is cut down, not rounded: 135 / 90 = 1.5 gives 1,
    // and 359 / 90 = 3.99 stays in quarter 3 where rounding would wrap it to 0.
    for (const Case c : {Case{45, 0}, Case{135, 1}, Case{225, 2}, Case{315, 3}, Case{359, 3}}) {
        EXPECT_EQ(UIDragDrop::OrientationForYaw(c.yaw), c.orientation) << c.yaw;
    }
}

} // namespace Marrowick::Wildmere::testing
