// The game scene's controls on a wide and a tall screen: in every state a
// child meets (each tab open, the delete tool, play), the tappable controls
// are large, on the screen, clear of the bottom edge and of each other, and
// there is one undo and one redo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/app/StateDump.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameMode.h"
#include "game/services/ButtonRepeatable.h"
#include "game/ui/BuildUIDynamic.h"
#include "game/ui/GameProgram.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using States = GameMode::States;

// A screen size in pixels; the name ends up in the test's name.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// What one button looked like in one frame. The rectangle is in screen pixels with y growing
// upwards, and icon is null for a button without an Icon child that carries an image.
struct Control {
    std::string name;
    engine::Rect rect;
    const engine::Sprite* icon;
};

// The comparisons are strict, so rectangles that merely touch do not overlap: for x spans 0 to 100
// and 100 to 200, 100 < 100 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class ControlLayoutTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    // Mode, input and screen are global and outlive a test, so they are set first. The resolution
    // comes before the load so that the scene is built for the tested shape, and the folder and
    // the program are installed before the loader is asked for the scene.
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(States::PlayMode);
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        engine::StateDump::ClearSections();
        engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
        GameProgram::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        world.Step(2);
    }
    // The screen is shared by the whole test program, so the usual size is put back for whichever
    // test follows.
    void TearDown() override {
        engine::Input::Reset();
        engine::StateDump::ClearSections();
        engine::Screen::SetResolution(1280, 720);
    }

    /// The active, interactable buttons as the finger finds them now.
    std::vector<Control> Controls() {
        // One frame passes before measuring, so a change made just before, such as a mode switch
        // or a turned screen, reaches the layout first.
        world.Step();
        std::vector<Control> out;
        for (const engine::Button* button : engine::SceneObject::FindObjectsOfType<engine::Button>(false)) {
            const engine::SceneObject& object = button->sceneObject();
            const auto* rect = object.GetComponent<engine::RectTransform>();
            // Leaves out what a finger can't use now: hidden or disabled buttons, and those
            // without a rectangle to measure.
            if (!object.activeInHierarchy() || !button->interactable || !rect) continue;
            const engine::Transform* iconNode = object.transform().Find("Icon");
            const auto* icon = iconNode ? iconNode->sceneObject().GetComponent<engine::Image>() : nullptr;
            out.push_back({object.name(), rect->screenRect(), icon ? icon->sprite.get() : nullptr});
        }
        return out;
    }

    // Limits scale with the screen's height: at 720 a control's shorter side must be at least 71.5
    // pixels and its lower edge at 72 or higher. At 1280 the figures are 127.5 and 128.
    void ExpectLaidOutForSmallHands(const std::string& state) {
        SCOPED_TRACE(state);
        const std::vector<Control> controls = Controls();
        // Without this, a state showing no buttons would pass, since the loop would have nothing
        // to check.
        ASSERT_GE(controls.size(), 2u);
        const auto w = static_cast<float>(engine::Screen::width());
        const auto h = static_cast<float>(engine::Screen::height());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            // The half pixel forgives rounding in the layout.
            EXPECT_GE(std::min(c.rect.width, c.rect.height), 0.1f * h - 0.5f) << c.name << ": a tenth of the height";
            EXPECT_TRUE(c.rect.x >= 0 && c.rect.xMax() <= w && c.rect.yMax() <= h) << c.name << ": on the screen";
            EXPECT_GE(c.rect.y, 0.1f * h) << c.name << ": clear of the bottom edge";
            // Starting behind i compares each pair once and keeps a control from being compared
            // with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(Overlap(c.rect, controls[j].rect)) << c.name << " and " << controls[j].name;
            }
        }
    }

    // Counts the current controls whose icon is one of the given sprites. Sprites are compared by
    // address, so the count relies on loading a path giving the same object the button shows.
    int Showing(const std::vector<const char*>& sprites) {
        std::vector<const engine::Sprite*> wanted;
        for (const char* path : sprites) wanted.push_back(engine::Resources::Load<engine::Sprite>(path).get());
        int n = 0;
        for (const Control& c : Controls()) n += std::find(wanted.begin(), wanted.end(), c.icon) != wanted.end();
        return n;
    }

    // Fires the pointer-down event directly, as these buttons act on the touch and not on the
    // release, then steps a frame. A failed ASSERT here leaves the helper only; the calling test
    // goes on.
    void Press(const std::string& name) {
        engine::SceneObject* button = engine::SceneObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<ButtonRepeatable>()->onPointerDown.Invoke();
        world.Step();
    }

    // Presses an ordinary button without stepping; the frame comes with the next call of Controls.
    void Click(const std::string& name) {
        engine::SceneObject* button = engine::SceneObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::Button>()->Press();
    }

    engine::testing::TestWorld world;
};

} // namespace

TEST_P(ControlLayoutTest, EveryStateKeepsItsControlsLargeApartAndOffTheBottomEdge) {
    ExpectLaidOutForSmallHands("play");
    Click("BT_Lapin");
    ExpectLaidOutForSmallHands("a character's view");
    // The character's view has to be closed again before the mode changes, so that the edit states
    // are measured without its controls.
    Click("BT_CameraScreen_Quit");
    GameMode::instance().ChangeState(States::EditMode);
    ExpectLaidOutForSmallHands("edit, first tab");
    for (int tab = 1; tab <= 6; ++tab) {
        Press("Layer 0 Button " + std::to_string(tab));
        ExpectLaidOutForSmallHands("tab " + std::to_string(tab));
    }
    // The last button of the row picks a tool instead of a tab, so the mode is checked before
    // measuring; otherwise the tab before it might be measured twice.
    Press("Layer 0 Button 7");
    ASSERT_EQ(GameMode::instance().currentState(), States::DeleteMode);
    ExpectLaidOutForSmallHands("delete tool");
}

TEST_P(ControlLayoutTest, EditModeHasOneUndoAndOneRedo) {
    GameMode::instance().ChangeState(States::EditMode);
    // Either picture would be read as undo, so both are counted together: one of each would give 2
    // and fail. The next line does the same for redo.
    EXPECT_EQ(Showing({"Sprites/ui/icon_undo", "Sprites/ui/icon_turn_left"}), 1);
    EXPECT_EQ(Showing({"Sprites/ui/icon_redo", "Sprites/ui/icon_turn_right"}), 1);
}

// A tablet turned in the hand: the controls take the other shape's places.
TEST_P(ControlLayoutTest, TurningTheScreenLaysTheControlsOutAgain) {
    GameMode::instance().ChangeState(States::EditMode);
    // Swaps the sides without reloading the scene, so 1280 by 720 becomes 720 by 1280 under a
    // running layout. Going back shows that the first layout can be reached again.
    engine::Screen::SetResolution(GetParam().height, GetParam().width);
    ExpectLaidOutForSmallHands("turned");
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    ExpectLaidOutForSmallHands("turned back");
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlLayoutTest,
                         ::testing::Values(ScreenShape{"DesktopLandscape", 1280, 720},
                                           ScreenShape{"TabletPortrait", 720, 1280},
                                           ScreenShape{"TabletLandscape", 1024, 768},
                                           ScreenShape{"TallTabletPortrait", 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace Marrowick::Wildmere::testing
