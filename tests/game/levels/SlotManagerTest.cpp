/*
 * Tests how parks are named, listed, opened and deleted through the slot menu, and when a park
 * file may be read or overwritten. SlotMenu builds a small menu scene on top of a temporary save
 * folder. A test first writes its parks to disk, then calls Open, which activates the manager and
 * steps the world until it is ready, and then presses buttons. The outcome is read from the
 * manager's name list, from the files and from the static fields of LoadDefaultScene. The
 * LevelFilesTest cases need no menu and call LevelFiles directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/levels/LaunchLevel.h"
#include "game/board/ParkModel.h"
#include "game/levels/LevelFiles.h"
#include "game/levels/SlotManager.h"
#include "tests/game/levels/SaveFolder.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;
using levels_test::SaveFolder;

namespace {
// Builds the time point in UTC, so the expected stamps do not depend on the time zone of the
// machine. The type is spelled std::chrono::year because the parameter of the same name hides it.
std::chrono::system_clock::time_point Utc(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

// A menu with `slots` slots (slot / button / Screenshot), a new-park button,
// a delete button and a launcher that records its launches.
struct SlotMenu : SaveFolder {
    explicit SlotMenu(int slots = 3) {
        SceneObject* root = SceneObject::Create("Slots");
        // The root stays inactive while the slots, buttons and launcher are wired up. Open
        // activates it once all of that is in place.
        root->SetActive(false);
        manager = root->AddComponent<SlotManager>();
        for (int i = 0; i < slots; ++i) {
            SceneObject* slot = SceneObject::Create("Slot" + std::to_string(i), &root->transform());
            // Slots stand 10 units apart on x, which lets a test tell from the new-park button's
            // position which slot it was moved to.
            slot->transform().setPosition({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
            // The shape matters: SlotButton takes the slot's first child as the button, and the
            // picture is looked up below it by the name "Screenshot".
            SceneObject* button = SceneObject::Create("Button", &slot->transform());
            button->AddComponent<engine::Button>();
            SceneObject::Create("Screenshot", &button->transform())->AddComponent<engine::Image>();
            manager->Slots.emplace_back(slot);
        }
        manager->BT_newLevel = SceneObject::Create("BT_newLevel");
        manager->Bt_Delete = SceneObject::Create("Bt_Delete")->AddComponent<engine::Button>();
        manager->BT_play = SceneObject::Create("BT_play")->AddComponent<engine::Button>();
        launcher = SceneObject::Create("Launch")->AddComponent<LaunchLevel>();
        launcher->levelToLauch = "NoSuchScene";
        manager->launchLevel = launcher;
    }
    // Parks have to be on disk before this call for the menu to list them. The ASSERT also makes
    // every test that opens a menu check that it becomes ready.
    void Open() {
        manager->sceneObject().SetActive(true);
        ASSERT_TRUE(world.StepUntil([this] { return manager->ready(); }));
    }
    // `i` is not checked, so it must be below the number of slots the menu was built with.
    engine::Button* SlotButton(int i) const {
        return manager->Slots[static_cast<std::size_t>(i)]->transform().GetChild(0)->sceneObject().GetComponent<engine::Button>();
    }
    // Looks at the slot's own flag and not at its parents.
    bool SlotShown(int i) const { return manager->Slots[static_cast<std::size_t>(i)]->activeSelf(); }

    SlotManager* manager = nullptr;
    LaunchLevel* launcher = nullptr;
};
} // namespace

// A stamp is month, day and year in two digits each, then the hour from 1 to 12 without a leading
// zero, then minutes and seconds. 2 January 2026, 01:05:07 gives 01 02 26 1 05 07, or
// "01022610507". 13:05:07 gives the same text, and midnight and noon both show hour 12.
TEST(SlotNamesTest, StampsOnTheTwelveHourClock) {
    struct Case {
        const char* name;
        std::chrono::system_clock::time_point time;
        const char* stamp;
    } cases[] = {
        {"one in the morning", Utc(2026, 1, 2, 1, 5, 7), "01022610507"},
        {"one in the afternoon", Utc(2026, 1, 2, 13, 5, 7), "01022610507"},
        {"midnight", Utc(2026, 12, 25, 0, 0, 0), "122526120000"},
        {"noon", Utc(2026, 12, 25, 12, 30, 9), "122526123009"},
        {"ten at night", Utc(2030, 7, 9, 22, 59, 59), "070930105959"},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotManager::FormatLevelName(c.time), c.stamp) << c.name;
}

TEST(SlotNamesTest, NewNameSkipsStampsInUse) {
    SaveFolder save;
    const auto morning = Utc(2026, 1, 2, 1, 5, 7);
    SaveFolder::WritePark(SlotManager::FormatLevelName(morning));
    // Written with empty park text and a picture, and its stamp still counts as taken.
    SaveFolder::WritePark(SlotManager::FormatLevelName(morning + std::chrono::seconds{1}), "", levels_test::PictureBytes());
    // The same second half a day later would collide with the morning's park.
    EXPECT_EQ(SlotManager::NewLevelName(morning + std::chrono::hours{12}), "01022610509");
    // A free stamp is used unchanged: 07 + 5 seconds gives 12.
    EXPECT_EQ(SlotManager::NewLevelName(morning + std::chrono::seconds{5}), "01022610512");
    EXPECT_EQ(SlotManager::NewLevelPath("x"), save.folder.path().string() + "/SaveVeldra/Map/x.xml");
    EXPECT_EQ(SlotManager::NewThumbPath("x"), save.folder.path().string() + "/SaveVeldra/Thumb/x.jpg");
}

// Six parks are written for six slots, so a park missing from the list was rejected and not
// crowded out.
TEST(SlotManagerTest, ListsOnlyGoodParksInNameOrderAndDeletesNothingElse) {
    SlotMenu menu(6);
    SaveFolder::WritePark("2");
    SaveFolder::WritePark("10");
    SaveFolder::WritePark("3noThumb", levels_test::kParkText, {});
    SaveFolder::WritePark("4noPark", "", levels_test::PictureBytes());
    SaveFolder::WritePark("5notAPark", "<?xml version=\"1.0\"?><Other></Other>");
    SaveFolder::WritePark("6badThumb", levels_test::kParkText, {1, 2, 3});
    menu.Open();
    // Names compare as text, where "10" comes before "2" because '1' sorts before '2'.
    EXPECT_EQ(menu.manager->levelNames(), (std::vector<std::string>{"10", "2"})); // string order
    // Rejected parks are left out of the list, but their files stay on disk, as they may still be
    // worth something to the player.
    for (const char* name : {"3noThumb", "5notAPark", "6badThumb"}) {
        EXPECT_TRUE(engine::Files::Exists(SlotManager::NewLevelPath(name))) << name;
    }
    EXPECT_TRUE(engine::Files::Exists(SlotManager::NewThumbPath("4noPark")));
    // The two good parks fill slots 0 and 1, and slot 2 is the first to be hidden.
    EXPECT_TRUE(menu.SlotShown(1));
    EXPECT_FALSE(menu.SlotShown(2));
    EXPECT_NE(menu.manager->Slots[0]->transform().GetChild(0)->Find("Screenshot")->sceneObject().GetComponent<engine::Image>()->sprite, nullptr);
}

// A save folder that cannot be made (a file stands in its place): the
// menu opens with no park, says why and leaves the file alone.
TEST(SlotManagerTest, ASaveFolderThatCannotBeMadeListsNoPark) {
    SlotMenu menu;
    SaveFolder::WritePark("2");
    const std::filesystem::path saves = menu.folder / "SaveVeldra";
    std::filesystem::remove_all(saves);
    ASSERT_TRUE(engine::Files::WriteAtomic(saves, std::string_view("not a folder")));
    // The failure must not keep the menu waiting: Open still expects it to become ready.
    menu.Open();
    EXPECT_TRUE(menu.manager->levelNames().empty());
    EXPECT_GE(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, saves.string()), 1u);
    EXPECT_EQ(engine::Files::ReadText(saves), "not a folder");
}

TEST(SlotManagerTest, NewParkButtonOnlyWhileASlotIsFree) {
    struct Case {
        const char* name;
        int parks;
        bool newShown;
        bool deleteShown;
    } cases[] = {{"no parks", 0, true, false}, {"two of three", 2, true, true}, {"all full", 3, false, true}};
    for (const Case& c : cases) {
        // A new menu for each case, with a save folder of its own, so parks do not add up from
        // case to case.
        SlotMenu menu(3);
        for (int i = 0; i < c.parks; ++i) SaveFolder::WritePark("park" + std::to_string(i));
        menu.Open();
        EXPECT_EQ(menu.manager->BT_newLevel->activeSelf(), c.newShown) << c.name;
        EXPECT_EQ(menu.manager->Bt_Delete->sceneObject().activeSelf(), c.deleteShown) << c.name;
        if (c.newShown) {
            // The button sits on the first free slot: with two parks that is slot 2, at x = 20.
            // With all slots full there is no such place, so the position is not checked.
            EXPECT_FLOAT_EQ(menu.manager->BT_newLevel->transform().position().x, 10.0f * static_cast<float>(c.parks)) << c.name;
        }
        EXPECT_TRUE(menu.manager->BT_play->interactable);
        // Delete mode hides the new-park button whatever the count.
        menu.manager->SwitchExit();
        EXPECT_FALSE(menu.manager->BT_newLevel->activeSelf()) << c.name;
    }
}

TEST(SlotManagerTest, DeleteModeDeletesOneParkThenLeaves) {
    SlotMenu menu(3);
    SaveFolder::WritePark("a");
    SaveFolder::WritePark("b");
    menu.Open();
    menu.manager->Bt_Delete->Press();
    EXPECT_TRUE(menu.manager->isDeleting);
    EXPECT_FALSE(menu.manager->BT_newLevel->activeSelf());
    // In delete mode a slot's button deletes its park instead of opening it. Slot 0 holds "a", the
    // first by name.
    menu.SlotButton(0)->Press();
    EXPECT_FALSE(menu.manager->isDeleting);
    EXPECT_EQ(menu.manager->levelNames(), std::vector<std::string>{"b"});
    EXPECT_FALSE(engine::Files::Exists(SlotManager::NewLevelPath("a")));
    EXPECT_FALSE(engine::Files::Exists(SlotManager::NewThumbPath("a")));
    // The list has closed up: "b" moved to slot 0, which leaves slot 1 empty and hidden.
    EXPECT_FALSE(menu.SlotShown(1));
    // The slot's button now opens the park that moved into it.
    menu.SlotButton(0)->Press();
    EXPECT_EQ(LoadDefaultScene::fileName, "b");
}

TEST(SlotManagerTest, LeavingDeleteModeDeletesNothing) {
    SlotMenu menu(2);
    SaveFolder::WritePark("a");
    menu.Open();
    // SwitchExit toggles: the first call enters delete mode, the second leaves it, so the press
    // after them opens the park.
    menu.manager->SwitchExit();
    menu.manager->SwitchExit(); // what the back-button callback does
    menu.SlotButton(0)->Press();
    EXPECT_TRUE(engine::Files::Exists(SlotManager::NewLevelPath("a")));
    EXPECT_TRUE(LoadDefaultScene::loadStaticLevel);
}

TEST(SlotManagerTest, OpeningAParkLaunchesOnce) {
    SlotMenu menu(2);
    SaveFolder::WritePark("a");
    SaveFolder::WritePark("b");
    menu.Open();
    menu.SlotButton(1)->Press();
    // Comes after a launch has begun and must change nothing. Were it obeyed, the file name would
    // be "a".
    menu.SlotButton(0)->Press();
    EXPECT_EQ(LoadDefaultScene::fileName, "b");
    EXPECT_TRUE(LoadDefaultScene::loadStaticLevel);
    EXPECT_FALSE(LoadDefaultScene::loadStaticLevelNew);
    EXPECT_TRUE(menu.launcher->isLock);
}

// IsPark judges the outline of a file: the root must be SavedDatasAll and the document must be
// complete. Neither a declaration nor any tile entries are needed.
TEST(LevelFilesTest, OutlineOfAPark) {
    SaveFolder save;
    struct Case {
        const char* name;
        std::string text;
        bool park;
    } cases[] = {
        {"saved park", levels_test::kParkText, true},
        {"no declaration, few entries", "<SavedDatasAll><datas/></SavedDatasAll>", true},
        {"other root", "<?xml version=\"1.0\"?><Other><datas/></Other>", false},
        {"cut short", "<?xml version=\"1.0\"?><SavedDatasAll><datas>", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const auto file = save.folder.path() / "level.xml";
        engine::Files::WriteAtomic(file, c.text);
        EXPECT_EQ(LevelFiles::IsPark(file), c.park) << c.name;
    }
    // A path without a file answers false, like a file that is no park.
    EXPECT_FALSE(LevelFiles::IsPark(save.folder.path() / "missing.xml"));
}


TEST(LevelFilesTest, AParkThatWasNotReadIsNeverSavedOver) {
    SaveFolder save;
    SaveFolder::WritePark("old");
    bool readable = false;
    std::vector<std::string> saved;
    // Replaces the functions behind LevelFiles. Loading answers with the current value of
    // `readable`, and saving notes the name without writing a file.
    LevelFiles::Use({nullptr, [&readable](const std::string&, bool) { return readable; },
                     [&saved](const std::string& name) {
                         saved.push_back(name);
                         return true;
                     }});
    EXPECT_FALSE(LevelFiles::Load("old", true));
    // The file exists but could not be loaded, so saving over it would destroy a park the player
    // may still want. The refusal comes before the save function is called.
    EXPECT_FALSE(LevelFiles::Save("old"));
    EXPECT_TRUE(LevelFiles::Save("fresh")); // a new park: no file yet
    EXPECT_TRUE(LevelFiles::Save("fresh")); // and again, now that this run wrote it
    readable = true;
    // A load that succeeds lifts the block, and the same name can be saved again.
    EXPECT_TRUE(LevelFiles::Load("old", true));
    EXPECT_TRUE(LevelFiles::Save("old"));
    // "old" appears once, from the save after the good load, which shows that the refused one
    // never got through.
    EXPECT_EQ(saved, (std::vector<std::string>{"fresh", "fresh", "old"}));
    // The functions hold references to `readable` and `saved`, so they must be dropped before
    // these locals go out of scope. The checks above are EXPECTs, which do not return early, so
    // this line is reached even when one fails.
    LevelFiles::Use({});
}
