#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/levels/LevelXml.h"
#include "game/levels/SaveLoad.h"
#include "game/levels/SlotManager.h"
#include "tests/game/construction/ParkBoardTest.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::ParkBoardTest;

namespace {

/// The board with a save folder of its own; `parkA` and `parkB` are the
/// files of the park with square (0, 0) painted 1 and 2.
struct AtomicSaveTest : ParkBoardTest {
    void SetUp() override {
        ParkBoardTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("wm_atomic_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Application::setPersistentDataPath(folder.string());
        parkA = Text(1);
        parkB = Text(2);
    }
    void TearDown() override {
        engine::Application::setPersistentDataPath("");
        std::filesystem::remove_all(folder);
        ParkBoardTest::TearDown();
    }
    void PaintCorner(int paint) { Do(Stroke({{0, 0}}, paint)); }
    std::string Text(int paint) {
        PaintCorner(paint);
        SaveLoad::SavedDatasAll level = SaveLoad::Collect(park());
        level.isNight = false;
        return LevelXml::Write(level);
    }
    std::string Saved() const { return engine::Files::ReadText(SlotManager::NewLevelPath("park")).value_or("<none>"); }

    std::filesystem::path folder;
    std::string parkA, parkB;
};

} // namespace

// A child process saves parks A and B in turn as fast as it can and is
// killed at random moments: the file is always one whole park.
TEST_F(AtomicSaveTest, AKilledSaveLeavesTheOldParkOrTheNewOne) {
    PaintCorner(1);
    ASSERT_TRUE(SaveLoad::OnSave("park", false));
    ASSERT_EQ(Saved(), parkA);
    std::mt19937 rng(11);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                PaintCorner(i % 2 == 0 ? 2 : 1);
                SaveLoad::OnSave("park", false);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = Saved();
        ASSERT_TRUE(now == parkA || now == parkB) << now.substr(0, 200) << " ... " << now.size() << " bytes";
        (now == parkA ? sawA : sawB)++;
        std::string error;
        EXPECT_TRUE(LevelXml::Read({reinterpret_cast<const std::uint8_t*>(now.data()), now.size()}, error)) << error;
    }
    EXPECT_GT(sawA + sawB, 0);
}

// A disk that fills in the middle of a save (a file size limit in a child
// process) fails the save and keeps the old park.
TEST_F(AtomicSaveTest, AFullDiskKeepsTheOldPark) {
    PaintCorner(1);
    ASSERT_TRUE(SaveLoad::OnSave("park", false));
    PaintCorner(2);
    const rlim_t size = parkB.size();
    struct Case {
        const char* name;
        rlim_t room;
        bool saved;
    };
    const Case cases[] = {{"no room", 0, false},       {"a few bytes", 3, false}, {"a block", 4096, false},
                          {"one byte short", size - 1, false}, {"just enough", size, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.room, c.room};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(SaveLoad::OnSave("park", false) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) == 0, c.saved);
        EXPECT_EQ(Saved(), c.saved ? parkB : parkA);
        PaintCorner(1);
        ASSERT_TRUE(SaveLoad::OnSave("park", false));
        PaintCorner(2);
    }
}
