// The menu scene run headless through the automation port: the whole loop
// from a template to a saved park and back, the rating prompt's schedule
// over program restarts, the parents' gate in front of the store, and the
// back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/Url.h"
#include "tests/acceptance/ProgramRun.h"
#include "tests/engine/web/LoopbackHttpServer.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder. The program keeps its data in the "data" folder below it, so
// several Run calls in one test act like restarts on the same saved state, while separate tests
// share nothing. The program also runs inside the folder, which is why dumps and images are read
// from there by bare name.
class MenuLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep parallel runs apart; what an earlier process
        // with the same id left behind is removed first.
        folder_ = fs::temp_directory_path() / ("wm_menu_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // After a failure the folder stays, with the program's output, dumps and images to look
        // at.
        if (!HasFailure()) fs::remove_all(folder_);
    }
    ProgramRun Run(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
        arguments.insert(arguments.end(), {"--headless", "--scene", "Menu", "--data-dir", (folder_ / "data").string()});
        return ProgramRun::Start(folder_, arguments, environment);
    }
    nlohmann::json Json(const std::string& name) const {
        // A missing or malformed file gives a discarded value instead of an exception, so a test
        // can check it with is_object().
        return nlohmann::json::parse(Files::ReadText(folder_ / name).value_or(""), nullptr, false);
    }
    fs::path folder_;
};

std::string Describe(const ProgramRun& run) {
    return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.out + "\nstderr:\n" + run.err;
}

/// The active flags of the buttons named `name`, in tree order.
std::vector<bool> Shown(const nlohmann::json& dump, const std::string& name) {
    // Inactive buttons are listed too, so comparing the whole vector checks how many buttons share
    // the name as well as which of them are shown.
    std::vector<bool> shown;
    for (const auto& button : dump["ui"]) {
        if (button["name"] == name) shown.push_back(button["active"].get<bool>());
    }
    return shown;
}

/// The first log message containing `fragment`, or empty.
std::string Logged(const nlohmann::json& dump, const std::string& fragment) {
    for (const auto& entry : dump["log"]) {
        const std::string message = entry["message"].get<std::string>();
        if (message.find(fragment) != std::string::npos) return message;
    }
    return {};
}

TEST_F(MenuLoopTest, TemplateToSavedParkAndBackThenOpenAndDelete) {
    const ProgramRun run = Run({"--script", std::string(WM_TEST_DATA_DIR) + "/app/menu_loop.txt"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);

    const nlohmann::json back = Json("back.json");
    const std::string saved = Logged(back, "Save done as custom level at");
    ASSERT_FALSE(saved.empty()) << back["log"].dump(2);
    // "/Map/" is five characters long, so adding 5 lands on the first letter of the park's name.
    // If it is found at 20, the name starts at 25, and ".xml" at 36 gives a name of 11 characters.
    const std::size_t start = saved.find("/Map/") + 5;
    const std::string park = saved.substr(start, saved.find(".xml", start) - start);
    EXPECT_TRUE(park.size() == 11 || park.size() == 12) << park;
    EXPECT_FALSE(Logged(back, "New screenshot at: \n" + (folder_ / "data/SaveVeldra/Thumb").string()).empty());
    EXPECT_EQ(Shown(back, "Button"), (std::vector<bool>{true, false, false, false})) << "one slot, with the new park";
    EXPECT_EQ(Shown(back, "Bt_Delete"), std::vector<bool>{true});

    // The slot shows the thumbnail (the board's green, beside the painted path), not the empty slot's colour.
    const auto menu = Png::Decode(Files::ReadBytes(folder_ / "menu.png").value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(menu);
    // Takes the pixel in column 150 of row 390, at four bytes per pixel. In an image 1000 wide
    // that is byte (390 * 1000 + 150) * 4 = 1560600. The cast makes the multiplication run in
    // size_t.
    const std::uint8_t* pixel = &menu->pixels[(static_cast<std::size_t>(390) * menu->width + 150) * 4];
    // The bytes are promoted to int before the addition, so a red value above 225 does not wrap
    // round.
    EXPECT_GT(pixel[1], pixel[0] + 30) << "green thumbnail in the first slot";

    EXPECT_FALSE(Logged(Json("reopened.json"), park).empty()) << "the saved park was asked for";

    const nlohmann::json deleted = Json("deleted.json");
    EXPECT_EQ(Shown(deleted, "Button"), (std::vector<bool>{false, false, false, false}));
    // Deleting must take both files that belong to the park, the map and the thumbnail; the album
    // is a separate folder and keeps its photo.
    EXPECT_FALSE(Files::Exists(folder_ / "data/SaveVeldra/Map" / (park + ".xml")));
    EXPECT_FALSE(Files::Exists(folder_ / "data/SaveVeldra/Thumb" / (park + ".jpg")));
    EXPECT_EQ(Files::List(folder_ / "data/album", ".png").size(), 1u) << "the photo stays in the album";
}

TEST_F(MenuLoopTest, RatingPromptComesOnTheEighthMenuVisit) {
    // Every pass starts a new process on the same data folder, so the count of visits has to
    // survive on disk. The first seven passes also prove that the prompt does not come early.
    for (int visit = 1; visit <= 8; ++visit) {
        const ProgramRun run = Run({"--frames", "5", "--dump-state", "visit.json"});
        ASSERT_EQ(run.exitCode, 0) << Describe(run);
        const std::vector<bool> yes = Shown(Json("visit.json"), "BT_Yes");
        // Must hold before yes[0] is read. Three buttons share this name, and the first in tree
        // order is the one expected to follow the visits.
        ASSERT_EQ(yes.size(), 3u);
        EXPECT_EQ(yes[0], visit == 8) << "visit " << visit;
    }
}

TEST_F(MenuLoopTest, StoreOpensOnceAndOnlyThroughTheGate) {
    fs::create_directories(folder_ / "data");
    // The saved value 7 is one short of the eighth visit, on which the test above expects the
    // prompt, so a single run is enough. The data folder is made by hand because the program has
    // not run yet.
    ASSERT_TRUE(Files::WriteAtomic(folder_ / "data/settings.json", std::string("{\"rateme\": 7}")));
    const ProgramRun run = Run({"--script", std::string(WM_TEST_DATA_DIR) + "/app/menu_gate.txt"});
    // No address may be opened while the question is still unanswered.
    EXPECT_TRUE(Logged(Json("asked.json"), "OpenURL:").empty());
    const nlohmann::json answered = Json("answered.json");
    ASSERT_TRUE(answered.is_object()) << Describe(run);
    // Once the right answer is in, the gate closes: the script's later presses find no button.
    for (const auto& entry : answered["log"]) {
        if (entry["level"] != "error") continue;
        // The quoted name is left open at its end, so the text matches an answer button with any
        // number after "Answer". Any other error in the log fails the test.
        EXPECT_NE(entry["message"].get<std::string>().find("no active object named 'Menu UI/Gate/Box/Answer"),
                  std::string::npos) << entry["message"];
    }
    const std::string opened = Logged(answered, "OpenURL:");
    EXPECT_NE(opened.find("https://"), std::string::npos) << answered["log"].dump(2);
    std::size_t opens = 0;
    // Adds 1 for each message that begins with the prefix; a repeated opening would give 2 here,
    // which Logged cannot show because it stops at the first match.
    for (const auto& entry : answered["log"]) opens += entry["message"].get<std::string>().starts_with("OpenURL:");
    EXPECT_EQ(opens, 1u);
    const auto settings = nlohmann::json::parse(Files::ReadText(folder_ / "data/settings.json").value_or(""), nullptr, false);
    // The default of -1 keeps a missing entry from passing as 3.
    EXPECT_EQ(settings.value("shown", -1), 3) << "never asked again";
}

TEST_F(MenuLoopTest, MoreAppsPageShowsTheServersTilesBehindTheGate) {
    // A picture of 4 by 2 pixels with four bytes each needs 32 bytes, here all set to 200.
    const std::vector<std::uint8_t> png = Png::Encode({4, 2, std::vector<std::uint8_t>(32, 200)});
    std::mutex mutex;
    std::string pictures; // the server's own address, known once it listens
    // The handler needs the server's address, which is known only once the server exists, so it
    // captures pictures by reference and the mutex guards the later assignment. Both are declared
    // before the server and therefore outlive it.
    test::LoopbackHttpServer server([&](const std::string& target) {
        test::HttpResponse response;
        std::lock_guard lock(mutex);
        if (target == "/pagePubPHP/pubGOOGLE.php") {
            for (const char* slot : {"00", "01", "02"}) {
                // Builds pairs such as urlImg_00 and urlLink_00. The values are escaped so that
                // their own special characters cannot be taken for the & and = between fields. The
                // picture address for slot 00 ends in /img00.png, which the branch below answers.
                response.body += std::string("&urlImg_") + slot + "=" + Url::Escape(pictures + slot + ".png") +
                                 "&urlLink_" + slot + "=" + Url::Escape(std::string("https://store.example/") + slot);
            }
        } else if (target.starts_with("/img")) {
            response.body.assign(png.begin(), png.end());
        } else {
            response.status = 404;
        }
        return response;
    });
    {
        std::lock_guard lock(mutex);
        pictures = server.Address("/img");
    }
    const ProgramRun run = Run({"--script", std::string(WM_TEST_DATA_DIR) + "/app/menu_more_apps.txt"},
                               {"WILDMERE_ADS_SERVER=" + server.Address("")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json more = Json("more.json");
    // The server offers three slots, so the banner and two small tiles show and Mini2 stays
    // hidden. The three picture files on disk are numbered from -1.
    EXPECT_EQ(Shown(more, "Banner"), std::vector<bool>{true}) << more["log"].dump(2);
    EXPECT_EQ(Shown(more, "Mini0"), std::vector<bool>{true});
    EXPECT_EQ(Shown(more, "Mini1"), std::vector<bool>{true});
    EXPECT_EQ(Shown(more, "Mini2"), std::vector<bool>{false});
    for (const char* file : {"img-1.png", "img0.png", "img1.png", "previousUpdate.txt"}) {
        EXPECT_TRUE(Files::Exists(folder_ / "data/MoreAps" / file)) << file;
    }
    const nlohmann::json gate = Json("gate.json");
    // The gate's first answer is on screen and nothing has been opened yet.
    EXPECT_EQ(Shown(gate, "Answer0"), std::vector<bool>{true});
    EXPECT_TRUE(Logged(gate, "OpenURL:").empty());
}

TEST_F(MenuLoopTest, BackKeyClosesTheOpenPanelFirst) {
    const ProgramRun run = Run({"--script", std::string(WM_TEST_DATA_DIR) + "/app/menu_back.txt"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    // Proves that the panel was open before the back key, as the check for a closed panel would
    // otherwise mean nothing.
    EXPECT_EQ(Shown(Json("templates.json"), "BT_Choose"), std::vector<bool>{true});
    const nlohmann::json closed = Json("closed.json");
    EXPECT_EQ(Shown(closed, "BT_Choose"), std::vector<bool>{false});
    EXPECT_EQ(Shown(closed, "BT_newLevel"), std::vector<bool>{true});
    // The same key must not also ask to leave the program.
    EXPECT_TRUE(Logged(closed, "Exit application by user request").empty());
}

} // namespace
} // namespace engine::testing
