/*
 * Drives the path from a player's choice to a loaded park on a stepped test world: a browser picks
 * a template, a launcher changes scene, and a loader in the new scene hands the chosen park to the
 * level file callbacks. Scene builders and callbacks are stubs that append names to lists, so the
 * tests compare what was asked for and in which order. The choice itself travels in static fields
 * of LoadDefaultScene, which outlive the objects, so tests that use the loader set those fields
 * before creating it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameMode.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/levels/AutoOutTransition.h"
#include "game/levels/LaunchLevel.h"
#include "game/levels/LevelFiles.h"
#include "game/levels/LevelTemplateSelection.h"
#include "game/levels/LoadDefaultScene.h"
#include "tests/game/levels/SaveFolder.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;

namespace {
// Records the loads and scene changes a launch makes.
struct LaunchTest : ::testing::Test, levels_test::SaveFolder {
    LaunchTest() {
        for (const char* name : {"Game", "Menu"}) {
            // The builder keeps a plain pointer to the name, which is valid because it points at a
            // string literal.
            engine::SceneManager::RegisterBuilder(name, [this, name](engine::Scene&) { built.push_back(name); });
        }
        LevelFiles::Use({nullptr,
                         [this](const std::string& n, bool custom) {
                             // The suffix records which kind of load was asked for: "park1+" is a
                             // custom park, "Beta-" is not.
                             loads.push_back(n + (custom ? "+" : "-"));
                             return true;
                         },
                         nullptr});
    }
    // The load callback captures this fixture, so it is replaced here, while the members it writes
    // to still exist.
    ~LaunchTest() {
        LevelFiles::Use({});
        engine::Resources::setRoot({});
    }
    // Returns a launcher for the given scene. The object stays inactive until the scene name is
    // set, so nothing triggered by activation can see the field unset.
    LaunchLevel* Launcher(const std::string& scene) {
        SceneObject* o = SceneObject::Create("Launch");
        o->SetActive(false);
        auto* launch = o->AddComponent<LaunchLevel>();
        launch->levelToLauch = scene;
        o->SetActive(true);
        return launch;
    }
    // Writes one level file per name and one picture per entry of the second list. The lists are
    // separate so that a template can go without a picture. Call this before Browser(), which
    // waits for the templates to be ready.
    void Templates(const std::vector<std::string>& names, const std::vector<std::string>& pictures) {
        const auto root = folder.path() / "Resources";
        engine::Files::CreateDirectory(root / "Level/Veldra");
        for (const auto& n : names) engine::Files::WriteAtomic(root / "Level/Veldra" / (n + ".xml"), levels_test::kParkText);
        for (const auto& p : pictures) engine::Files::WriteAtomic(root / "Level/Veldra" / (p + ".png"), levels_test::PictureBytes());
        engine::Resources::setRoot(root);
    }
    // Wires both displays and the launcher before activation, then steps frames until the browser
    // reports ready. The check is an EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value.
    LevelTemplateSelection* Browser() {
        SceneObject* o = SceneObject::Create("Browser");
        o->SetActive(false);
        auto* browser = o->AddComponent<LevelTemplateSelection>();
        browser->mainDisplay = SceneObject::Create("Main")->AddComponent<engine::Image>();
        browser->altDisplay = SceneObject::Create("Alt")->AddComponent<engine::Text>();
        browser->launchLevel = Launcher("Game");
        o->SetActive(true);
        EXPECT_TRUE(world.StepUntil([browser] { return browser->ready(); }));
        return browser;
    }
    std::vector<std::string> built;
    std::vector<std::string> loads;
};
} // namespace

TEST_F(LaunchTest, LaunchesOnceAfterItsDelay) {
    LaunchLevel* launch = Launcher("Game");
    launch->isDelay = true;
    launch->delay = 0.5f;
    launch->LaunchWithStream();
    // A second request while the first is still waiting must not queue another load: the list ends
    // with a single "Game".
    launch->LaunchWithStream();
    world.StepSeconds(0.3);
    EXPECT_TRUE(built.empty());
    // 0.3 s is short of the 0.5 s delay; these 0.4 s bring the total to 0.7 s, past it.
    world.StepSeconds(0.4);
    EXPECT_EQ(built, std::vector<std::string>{"Game"});
}

TEST_F(LaunchTest, DisabledLauncherDoesNothingAndStaysLocked) {
    LaunchLevel* launch = Launcher("Game");
    launch->setEnabled(false);
    launch->LaunchWithStream();
    launch->setEnabled(true);
    // The call made while disabled loads nothing but still uses up the launcher, so this one is
    // refused even though the component is enabled again.
    launch->LaunchWithStream();
    world.Step(3);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(launch->isLock);
}

TEST_F(LaunchTest, TemplatesWrapAndShowTheirPictures) {
    Templates({"Alpha", "Beta", "Gamma"}, {"Alpha", "Gamma"});
    LevelTemplateSelection* browser = Browser();
    ASSERT_EQ(browser->templateCount(), 3u);
    EXPECT_EQ(browser->currentName(), "Alpha");
    EXPECT_NE(browser->mainDisplay->sprite, nullptr);
    // From the first of three templates, stepping back wraps to the last, and the next step
    // forward wraps to the first again.
    browser->PrevResource();
    EXPECT_EQ(browser->currentName(), "Gamma");
    browser->NextResource();
    EXPECT_EQ(browser->currentName(), "Alpha");
    browser->NextResource(); // Beta has no picture
    EXPECT_EQ(browser->mainDisplay->sprite, nullptr);
    EXPECT_TRUE(browser->altDisplay->sceneObject().activeSelf());
    EXPECT_EQ(browser->altDisplay->text, "Error no preview: \nBeta");
}

TEST_F(LaunchTest, ChoosingATemplateStartsOneNewPark) {
    Templates({"Alpha", "Beta"}, {});
    LevelTemplateSelection* browser = Browser();
    browser->NextResource();
    browser->SelectLevel();
    const std::string name = LoadDefaultScene::fileName;
    // Moving to Alpha and selecting again must change nothing: the first selection, Beta, keeps
    // both its level name and its file name, and one scene change follows.
    browser->PrevResource();
    browser->SelectLevel();
    EXPECT_EQ(LoadDefaultScene::levelName, "Beta");
    EXPECT_EQ(LoadDefaultScene::fileName, name);
    EXPECT_EQ(name.size() >= 11 && name.size() <= 12, true) << name;
    // These two flags tell the loader to start from the template and not to open a saved park.
    EXPECT_TRUE(LoadDefaultScene::loadStaticLevelNew);
    EXPECT_FALSE(LoadDefaultScene::loadStaticLevel);
    world.Step(2);
    EXPECT_EQ(built, std::vector<std::string>{"Game"});
}

TEST_F(LaunchTest, GameSceneLoadsTheChoiceOnlyAfterTheBoardIsPainted) {
    struct Case {
        const char* name;
        bool saved;
        bool fromTemplate;
        const char* loaded;
    } cases[] = {{"saved park", true, false, "park1+"}, {"new park", false, true, "Beta-"}, {"none", false, false, "Default-"}};
    // Both names are filled in for each case, so the flags alone decide: the saved flag loads the
    // file name as custom, the template flag loads the level name, and neither falls back to the
    // loader's own scene name.
    for (const Case& c : cases) {
        loads.clear();
        LoadDefaultScene::fileName = "park1";
        LoadDefaultScene::levelName = "Beta";
        LoadDefaultScene::loadStaticLevel = c.saved;
        LoadDefaultScene::loadStaticLevelNew = c.fromTemplate;
        SceneObject* board = SceneObject::Create("Grid");
        Grid* grid = board->AddComponent<Grid>();
        Grid::TextureMap paint;
        paint.floorColor = {engine::Color{0.4f, 0.7f, 0.3f, 1.0f}};
        paint.fxColor = paint.floorColor;
        grid->textureMap.push_back(paint);
        SceneObject& lateTile = grid->GetTile(10, 10)->sceneObject();
        // One unpainted tile out of the whole board is enough to hold the load back; the three
        // frames below show that the loader keeps waiting and does not give up.
        lateTile.SetActive(false); // one tile that has not taken its starting paint
        auto* loader = SceneObject::Create("Loader")->AddComponent<LoadDefaultScene>();
        loader->sceneName = "Default";
        world.Step(3);
        EXPECT_TRUE(loads.empty()) << c.name;
        lateTile.SetActive(true);
        world.Step(3);
        EXPECT_EQ(loads, std::vector<std::string>{c.loaded}) << c.name;
        // Board and loader go at once, so the next round does not run beside a leftover painted
        // board or a second loader.
        engine::Object::DestroyImmediate(board);
        engine::Object::DestroyImmediate(&loader->sceneObject());
    }
}

// Going to the background is the last moment a tablet surely gives the
// game: an open player park is saved there unless it is in play mode.
TEST_F(LaunchTest, GoingToTheBackgroundSavesAnOpenParkOutsidePlayMode) {
    std::vector<std::string> saves;
    // Replaces the fixture's callbacks: loads just succeed here, and the third slot records the
    // names passed to a save.
    LevelFiles::Use({nullptr, [](const std::string&, bool) { return true; },
                     [&saves](const std::string& name) {
                         saves.push_back(name);
                         return true;
                     }});
    LoadDefaultScene::fileName = "park1";
    LoadDefaultScene::loadStaticLevel = true;
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    SceneObject::Create("Loader")->AddComponent<LoadDefaultScene>();
    // Sent before any frame has run, so the loader has not loaded the park yet, although the
    // static fields already name it.
    engine::Engine::current().SendApplicationPause();
    EXPECT_TRUE(saves.empty()) << "nothing saved before the park is loaded";
    world.Step(3);
    engine::Engine::current().SendApplicationPause();
    EXPECT_EQ(saves, std::vector<std::string>{"park1"});
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    engine::Engine::current().SendApplicationPause();
    // The count is still the one from the edit mode pause, so this pause added none.
    EXPECT_EQ(saves.size(), 1u) << "play mode changes nothing a save would keep";
    // Clears the static choice so that it does not carry over into the next test.
    LoadDefaultScene::ResetChoice();
}

// The trigger moves the curtain from Closed to Opened, and the component is told to fire it from
// Closed. Loading "Game" must leave the curtain closed; loading "Menu" must open it.
TEST_F(LaunchTest, MenuLoadOpensTheCurtainFromItsClosedState) {
    auto controller = engine::AnimationController::Parse(R"({
        "parameters": [ { "name": "Out", "type": "trigger" } ],
        "layers": [ { "states": [ { "name": "Closed" }, { "name": "Opened" } ],
                      "transitions": [ { "from": "Closed", "to": "Opened",
                                         "conditions": [ { "parameter": "Out", "mode": "If" } ] } ] } ] })",
                                                         "curtain");
    SceneObject* curtain = SceneObject::Create("Curtain");
    auto* animator = curtain->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    auto* out = curtain->AddComponent<AutoOutTransition>();
    out->anim = animator;
    out->animatorStateToCheck = "Closed";
    out->toTrigger = "Out";
    // The curtain has to survive both scene loads, as the test goes on reading its animator
    // afterwards.
    engine::SceneManager::DontDestroyOnLoad(curtain);
    world.Step();
    engine::SceneManager::LoadScene("Game");
    world.Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    engine::SceneManager::LoadScene("Menu");
    world.Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}
