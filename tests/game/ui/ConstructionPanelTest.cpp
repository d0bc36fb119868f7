/*
 * Builds a construction panel by hand, presses its buttons and checks the game mode, control
 * flags, visible objects and saves that follow. The fixture lays out the controls under an
 * inactive panel; a test may still change them before Start() adds the helper, activates the panel
 * and runs a frame. Presses then go through the helper's own lookup to the button, and results are
 * read back from GameMode, the painter and the animators. Level writing is replaced by a callback
 * that records names in `saved`, so tests can check which park was written and how often.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/agents/DragCharacter.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "game/construction/PaintGrid.h"
#include "game/levels/LaunchLevel.h"
#include "game/levels/LevelFiles.h"
#include "game/levels/LoadDefaultScene.h"
#include "game/ui/GUIConstructionHelper.h"
#include "tests/game/board/BoardWorld.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;
using States = GameMode::States;

namespace {
// One parameter set serves all the controls. "Open" and "open" are separate parameters: the tests
// read the first on Tabs and the second on Delete_Frame, so neither can be dropped as a duplicate.
std::shared_ptr<const engine::AnimationController> ControlAnimations() {
    return engine::AnimationController::Parse(R"({
        "parameters": [ { "name": "Open", "type": "bool" }, { "name": "open", "type": "bool" },
                        { "name": "isSelected", "type": "bool" }, { "name": "VeryPressed", "type": "bool" },
                        { "name": "Pressed", "type": "trigger" }, { "name": "Selected", "type": "trigger" },
                        { "name": "Normal", "type": "trigger" }, { "name": "Highlighted", "type": "trigger" } ],
        "layers": [ { "states": [ { "name": "Normal" }, { "name": "Pressed" }, { "name": "Goto_Edit" } ] } ] })",
                                              "controls");
}

// The hand-laid panel: every named control with a Button and an Animator,
// the tabs side by side with their "SubMenus", the colours in a row.
struct ConstructionPanelTest : ::testing::Test {
    ConstructionPanelTest() {
        // The menu's choice is held in static members that outlive a test, so it is cleared both
        // here and in the destructor.
        LoadDefaultScene::ResetChoice();
        // Stands in for the level writer: it notes the name and reports success. It captures
        // `this`, so it must not outlive the fixture.
        LevelFiles::Use({nullptr, nullptr, [this](const std::string& name) {
                             saved.push_back(name);
                             return true;
                         }});
        panel = SceneObject::Create("Panel");
        // Kept inactive until Start(), so a test can still take a control away before the helper
        // looks for it, as the BT_Redo test does.
        panel->SetActive(false);
        SceneObject* tabs = Control("Tabs", panel);
        // Names come from the helper's own lists, so a control added to one of them is created
        // here as well.
        for (const auto& name : GUIConstructionHelper::elementsMenuTabs) Control(name, tabs);
        Control("Tab_Delete", tabs);
        SceneObject* subMenus = SceneObject::Create("SubMenus", &tabs->transform());
        SceneObject* roads = Control("SubMenu_Roads", subMenus);
        // Starts closed, so finding it active later proves that a click opened it.
        roads->SetActive(false);
        // A plain object without Button or Animator; the test reads it through its transform path,
        // so the names Tabs, SubMenus and SubMenu_Buildings must stay as they are.
        SceneObject::Create("SubMenu_Buildings", &subMenus->transform())->SetActive(false);
        for (const auto& name : GUIConstructionHelper::elementsMenuDraw) Control(name, roads);
        SceneObject* colours = SceneObject::Create("Colours", &panel->transform());
        // Creation order sets the sibling index that becomes the colour number: BT_Red is 0,
        // BT_Blue 4, BT_Purple 5. Another child placed among them would shift the numbers.
        for (const auto& name : GUIConstructionHelper::elementsMenuColor) Control(name, colours);
        SceneObject* modes = Control("BTS_Mode", panel);
        for (const char* name : {"BT_Edit", "BT_Play", "BT_Home", "Delete_Frame", "BT_Undo", "BT_Redo"}) Control(name, modes);
        for (const auto& name : GUIConstructionHelper::elementsMenuCameraSwitch) Control(name, panel);

        cameraObject = SceneObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<CameraManager>();
        painter = SceneObject::Create("Brush")->AddComponent<PaintGrid>();
    }
    ~ConstructionPanelTest() override {
        // Has to happen in the destructor body. Members are destroyed in reverse order, so `saved`
        // goes before `board`, and a save during the world's teardown would otherwise write to a
        // dead vector.
        LevelFiles::Use({});
        LoadDefaultScene::ResetChoice();
    }
    SceneObject* Control(const std::string& name, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name, &parent->transform());
        o->AddComponent<engine::Button>();
        o->AddComponent<engine::Animator>()->setRuntimeAnimatorController(ControlAnimations());
        return o;
    }
    // The local `helper` hides the member, so a test must store the returned pointer in the member
    // before using Click, Active or Flag. The component is added while the panel is inactive, then
    // the panel is switched on and one frame runs.
    GUIConstructionHelper* Start() {
        auto* helper = panel->AddComponent<GUIConstructionHelper>();
        panel->SetActive(true);
        board.world.Step();
        return helper;
    }
    // Presses the button directly, with no pointer input. The name must be one the helper can
    // find, as the result isn't checked for null.
    void Click(const char* name) { helper->Find(name)->button()->Press(); }
    bool Active(const char* name) { return helper->Find(name)->go()->activeSelf(); }
    static States Mode() { return GameMode::instance().currentState(); }
    bool Flag(const char* name, const char* parameter) { return helper->Find(name)->animator()->GetBool(parameter); }

    board_test::BoardWorld board;
    SceneObject* panel = nullptr;
    SceneObject* cameraObject = nullptr;
    PaintGrid* painter = nullptr;
    GUIConstructionHelper* helper = nullptr;
    std::vector<std::string> saved;
};
} // namespace

TEST_F(ConstructionPanelTest, MissingControlLeavesThePanelUnbound) {
    // Removed before Start(), so the helper meets an incomplete panel on its first look. It should
    // then stay unbound, not register itself as the instance, and name the missing control in an
    // error.
    engine::Object::DestroyImmediate(&panel->transform().Find("BTS_Mode/BT_Redo")->sceneObject());
    helper = Start();
    EXPECT_FALSE(helper->bound());
    EXPECT_EQ(GUIConstructionHelper::instance(), nullptr);
    EXPECT_GT(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "BT_Redo"), 0u);
}

TEST_F(ConstructionPanelTest, EditSelectsRoadsOnlyTheFirstTime) {
    helper = Start();
    ASSERT_TRUE(helper->bound());
    Click("BT_Edit");
    EXPECT_EQ(Mode(), States::EditMode);
    EXPECT_EQ(helper->tabEnable, helper->Find("Tab_Roads"));
    EXPECT_TRUE(Active("SubMenu_Roads"));
    EXPECT_TRUE(Flag("Tabs", "Open"));
    Click("Tab_Buildings");
    // A second press with a tab already chosen must keep that tab rather than go back to roads.
    Click("BT_Edit");
    EXPECT_EQ(helper->tabEnable, helper->Find("Tab_Buildings"));
    EXPECT_FALSE(Active("SubMenu_Roads"));

    Click("Tab_Buildings"); // the selected tab again: nothing selected, sub-menus closed
    EXPECT_EQ(helper->tabEnable, nullptr);
    EXPECT_FALSE(panel->transform().Find("Tabs/SubMenus/SubMenu_Buildings")->sceneObject().activeSelf());
}

TEST_F(ConstructionPanelTest, DeleteToolHidesHomeUntilATabIsChosen) {
    helper = Start();
    Click("BT_Edit");
    // The delete tool is a mode of its own; choosing an ordinary tab must undo all of it: mode,
    // home button, frame and the tab's lock.
    Click("Tab_Delete");
    EXPECT_EQ(Mode(), States::DeleteMode);
    EXPECT_FALSE(Active("BT_Home"));
    EXPECT_TRUE(Flag("Delete_Frame", "open"));
    Click("Tab_Trucks");
    EXPECT_EQ(Mode(), States::EditMode);
    EXPECT_TRUE(Active("BT_Home"));
    EXPECT_FALSE(Flag("Delete_Frame", "open"));
    EXPECT_FALSE(helper->Find("Tab_Delete")->isLock);
}

TEST_F(ConstructionPanelTest, ColourButtonsPickTheirSiblingIndex) {
    helper = Start();
    Click("BT_Edit");
    Click("BT_Blue"); // the fifth colour
    EXPECT_EQ(Mode(), States::PaintMode);
    EXPECT_EQ(painter->currentColorSelect, 4);
    EXPECT_TRUE(Flag("BT_Blue", "isSelected"));
    Click("BT_Red"); // switches blue off first
    EXPECT_FALSE(helper->Find("BT_Blue")->isLock);
    EXPECT_EQ(painter->currentColorSelect, 0);
    // Pressing the selected colour again switches it off and returns to edit mode, while pressing
    // another colour, as above, stays in paint mode.
    Click("BT_Red");
    EXPECT_EQ(Mode(), States::EditMode);
    EXPECT_EQ(GUIConstructionHelper::FindMyID(*helper->Find("BT_Purple")->go()), 5);
}

TEST_F(ConstructionPanelTest, DrawingButtonsAreOneAtATime) {
    helper = Start();
    Click("BT_Edit"); // opens the roads sub-menu
    Click("BT_Road");
    EXPECT_EQ(Mode(), States::DrawingMode);
    // Moving straight from one drawing button to another must release the first one's lock;
    // pressing the active one again ends drawing.
    Click("BT_Road_Up");
    EXPECT_EQ(Mode(), States::UpRailMode);
    EXPECT_FALSE(helper->Find("BT_Road")->isLock);
    Click("BT_Road_Up");
    EXPECT_EQ(Mode(), States::EditMode);
}

TEST_F(ConstructionPanelTest, PlaySavesTheOpenParkWithItsLines) {
    helper = Start();
    Click("BT_Edit");
    Click("BT_Play");
    EXPECT_EQ(Mode(), States::PlayMode);
    EXPECT_TRUE(saved.empty()); // no park chosen in the menu
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Info, "LoadDefaultScene.loadStaticLevel ? False"), 1u);
    LoadDefaultScene::fileName = "0102261050";
    // This flag alone is enough for a save here, while the back-to-menu test sets loadStaticLevel
    // instead.
    LoadDefaultScene::loadStaticLevelNew = true;
    helper->ExitEdit();
    EXPECT_EQ(saved, std::vector<std::string>{"0102261050"});
    // The count covers the whole test, so it includes the first exit, which had no park to write,
    // as well as the second.
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Info, "Save ?"), 2u);
}

TEST_F(ConstructionPanelTest, CharacterViewOpensOnAMatchAndClosesWithQuitOrPlayMode) {
    // The view belongs to play mode, so the test enters it first; the last step shows that leaving
    // play mode closes the view.
    GameMode::instance().ChangeState(States::PlayMode);
    helper = Start();
    SceneObject* arrows = SceneObject::Create("Look Controls");
    arrows->SetActive(false);
    helper->lookControls = arrows;
    auto* boardCamera = cameraObject->GetComponent<engine::Camera>();
    Click("BT_Renard"); // no fox in this park: the board camera stays
    EXPECT_TRUE(boardCamera->enabled());
    Click("BT_CameraScreen_Quit"); // nothing to leave: an error, nothing changes
    EXPECT_TRUE(boardCamera->enabled());

    // Named like its button without the "BT_" prefix, and created after the panel started, so the
    // click has to find a character that wasn't there at binding.
    SceneObject* pig = SceneObject::Create("Cochon");
    SceneObject* eyes = SceneObject::Create("Camera", &pig->transform());
    eyes->AddComponent<engine::Camera>();
    // The character's camera starts off, so its active state shows whether the view is open.
    eyes->SetActive(false);
    pig->AddComponent<DragCharacter>();
    board.world.Step();
    // The two cameras must be opposites: with the view open the character's is active and the
    // board's disabled, and the quit button and look controls follow the character's.
    const auto viewOpen = [&](bool open) {
        EXPECT_EQ(eyes->activeSelf(), open);
        EXPECT_EQ(boardCamera->enabled(), !open);
        EXPECT_EQ(Active("BT_CameraScreen_Quit"), open);
        EXPECT_EQ(arrows->activeSelf(), open);
    };
    Click("BT_Cochon");
    viewOpen(true);
    // Another frame in play mode must not close the view by itself.
    board.world.Step();
    viewOpen(true);
    Click("BT_CameraScreen_Quit");
    viewOpen(false);

    Click("BT_Cochon");
    GameMode::instance().ChangeState(States::EditMode); // the mode button pressed while looking
    // The mode is changed directly, without the quit button, so the panel gets a frame to notice
    // before the check.
    board.world.Step();
    viewOpen(false);
}

TEST_F(ConstructionPanelTest, UndoAndRedoButtonsWalkTheParkHistory) {
    helper = Start();
    // The value 3 painted at (4, 4) is read back from tile (1, 1) at index 4: 0 after undo, 3
    // again after redo.
    board.Paint(4, 4, 3);
    Click("BT_Undo");
    EXPECT_EQ(board.tile(1, 1).GetTextureID(4), 0);
    Click("BT_Redo");
    EXPECT_EQ(board.tile(1, 1).GetTextureID(4), 3);
}

TEST_F(ConstructionPanelTest, BackToTheMenuFromEditSavesFirst) {
    helper = Start();
    SceneObject* launcherObject = SceneObject::Create("Back To Menu");
    // Inactive while the launcher is added and given its level, then activated once it is set up.
    launcherObject->SetActive(false);
    auto* launcher = launcherObject->AddComponent<LaunchLevel>();
    launcher->levelToLauch = "Menu";
    launcherObject->SetActive(true);
    helper->backToMenu = launcher;
    LoadDefaultScene::fileName = "park";
    LoadDefaultScene::loadStaticLevel = true;
    // Enters edit mode so that leaving has something to save; exactly one "park" is expected, and
    // the mode must end as play.
    Click("BT_Edit");
    helper->LeaveToMenu();
    EXPECT_EQ(saved, std::vector<std::string>{"park"});
    EXPECT_EQ(Mode(), States::PlayMode);
    EXPECT_TRUE(launcher->isLock);
}
