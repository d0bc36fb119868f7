// The wildmere program run headless through the automation port: what it
// writes, how long it runs, and its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/app/AutomationScript.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "tests/acceptance/ProgramRun.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// WM_TEST_DATA_DIR is set when the tests are built, so the scripts are found whatever folder the
// tests are started from.
const fs::path kScripts = fs::path(WM_TEST_DATA_DIR) / "app";

// Gives each test a folder of its own, which is also the child's working directory. A relative
// name in the arguments or in a script, such as "end.json", therefore lands where File("end.json")
// looks for it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // For a parameterised test both the suite name and the test name contain a slash, as in
        // "Options/BadCommandLineTest" and "ExitsWithAClearMessage/BadSize". The joined name is
        // then a nested path, which is why the folder is made with create_directories and not with
        // create_directory.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs at once (two checkouts) apart.
        folder_ = fs::temp_directory_path() / ("wm_acceptance_" + std::string(info->test_suite_name()) + "_" +
                                               info->name() + "_" + std::to_string(getpid()));
        // Process ids are reused and failed tests keep their folder, so leftovers of an earlier
        // run may stand here. Without this removal an old dump could satisfy a check.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // After a failure the folder stays, so its dumps, logs and screenshots can be looked at.
        if (!HasFailure()) fs::remove_all(folder_);
    }

    /// Runs the program; on the demo scene unless the arguments name one.
    ProgramRun Run(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
        if (std::find(arguments.begin(), arguments.end(), "--scene") == arguments.end()) {
            // The default scene goes to the front, not the end. A case that ends with an option
            // lacking its value, such as "--dump-state", must keep that option last, or "--scene"
            // would follow it and could be taken for its value.
            arguments.insert(arguments.begin(), {"--scene", "Demo"});
        }
        ProgramRun run = ProgramRun::Start(folder_, arguments, environment);
        // A later value for the same key replaces the earlier one, so a test that runs the program
        // several times reports the output of its last run.
        RecordProperty("stdout", run.out);
        return run;
    }
    fs::path File(const std::string& name) const { return folder_ / name; }
    std::string Script(const std::string& name) const { return (kScripts / name).string(); }

    nlohmann::json Json(const std::string& name) const {
        const std::string text = Files::ReadText(File(name)).value_or("");
        // Parsing with exceptions off turns a missing or damaged file into a discarded value, for
        // which is_object() and is_array() are false. Tests assert one of these first where a
        // missing dump should end in a readable failure.
        return nlohmann::json::parse(text, nullptr, false);
    }
    void ExpectPng(const std::string& name, int width, int height) const {
        const auto bytes = Files::ReadBytes(File(name));
        // An ASSERT in a helper returns from the helper alone: the calling test is marked as
        // failed but goes on with its next line.
        ASSERT_TRUE(bytes) << name;
        std::string reason;
        const auto image = Png::Decode(*bytes, &reason);
        ASSERT_TRUE(image) << name << ": " << reason;
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
    }

    fs::path folder_;
};

std::string Describe(const ProgramRun& run) {
    return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.out + "\nstderr:\n" + run.err;
}

// Wants both in the same entry: the level exactly, the message as a fragment. A matching message
// logged at another level does not count.
bool Logged(const nlohmann::json& dump, const std::string& level, const std::string& fragment) {
    for (const auto& entry : dump["log"]) {
        const bool matches = entry["message"].get<std::string>().find(fragment) != std::string::npos;
        if (entry["level"] == level && matches) return true;
    }
    return false;
}

// Covers the main outputs of one run together: the dump and picture taken midway, the ones taken
// at the end, the log file and the summary on standard output. The frame counts below follow from
// the commands in demo_run.txt, so a change to that script must be carried over into them.
TEST_F(ProgramTest, AScriptedRunWritesItsDumpsLogAndScreenshots) {
    const ProgramRun run = Run({"--headless", "--size", "320x240", "--seed", "7", "--script", Script("demo_run.txt"),
                                "--dump-state", "end.json", "--screenshot", "last.png"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);

    // 10 waited + 7 tap (held 6) + 1 wait + 2 key press frames before the mid-run dump.
    const nlohmann::json mid = Json("mid.json");
    ASSERT_TRUE(mid.is_object()) << Describe(run);
    EXPECT_EQ(mid["frame"], 20);
    EXPECT_EQ(mid["scene"], "Demo");

    // Then a drag of 5 moves (7 frames) and 12 frames of waiting; the run
    // ends with the script.
    const nlohmann::json end = Json("end.json");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["frame"], 39);
    // 39 frames of 1/60 second make 0.65 seconds; the tolerance takes up floating-point rounding.
    EXPECT_NEAR(end["time"].get<double>(), 39.0 / 60.0, 1e-5);
    EXPECT_EQ(end["scene"], "Demo");
    EXPECT_GT(end["drawCalls"].get<int>(), 0);
    EXPECT_GT(end["triangles"].get<int>(), 0);
    EXPECT_TRUE(end["log"].is_array());
    EXPECT_TRUE(end["ui"].is_array());
    EXPECT_NE(run.out.find("ran 39 frames"), std::string::npos) << run.out;

    ExpectPng("shots/mid.png", 320, 240);
    ExpectPng("last.png", 320, 240);
    EXPECT_TRUE(fs::exists(File("run.log")));
}

// 30 frames of 1/60 second are exactly 0.5 seconds of game time, however long the machine took to
// draw them. A clock read from the system would not give this value.
TEST_F(ProgramTest, FramesSetTheLengthOfARunWithAFixedFrameTime) {
    const ProgramRun run = Run({"--headless", "--size", "160x120", "--frames", "30", "--dump-state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json dump = Json("state.json");
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.5);
    EXPECT_FALSE(fs::exists(File("build/last-run.png"))) << "a run with --frames takes no default screenshot";
}

// Both runs share the seed, size and script and differ in the name of the final dump alone. The
// whole dumps are compared, log included, so anything in them that depends on real time or on the
// folder's contents would break this test.
TEST_F(ProgramTest, TheSameSeedAndScriptGiveTheSameRun) {
    const std::vector<std::string> common = {"--headless", "--size", "160x120", "--seed", "42",
                                             "--script", Script("demo_run.txt")};
    auto withDump = [&](const std::string& file) {
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--dump-state", file});
        return arguments;
    };
    ASSERT_EQ(Run(withDump("first.json")).exitCode, 0);
    ASSERT_EQ(Run(withDump("second.json")).exitCode, 0);
    EXPECT_EQ(Json("first.json"), Json("second.json"));
}

// The first run plays the script and records its input; the second plays the recording in place of
// the script. Both need the same --size, because pointer positions are screen pixels and the same
// pixel would hit something else on another size.
TEST_F(ProgramTest, ARecordedSessionReplaysToTheSameState) {
    const ProgramRun recorded = Run({"--headless", "--size", "200x150", "--script", Script("demo_run.txt"), "--record",
                                     "session.txt", "--dump-state", "recorded.json"});
    ASSERT_EQ(recorded.exitCode, 0) << Describe(recorded);
    ASSERT_TRUE(fs::exists(File("session.txt")));

    const ProgramRun replayed =
        Run({"--headless", "--size", "200x150", "--script", "session.txt", "--dump-state", "replayed.json"});
    ASSERT_EQ(replayed.exitCode, 0) << Describe(replayed);
    nlohmann::json first = Json("recorded.json");
    nlohmann::json second = Json("replayed.json");
    // Compared on its own before the whole dumps, so a recording that is too long or too short
    // shows up as two frame numbers.
    EXPECT_EQ(first["frame"], second["frame"]);
    // The recording carries input only: the replay's state matches, while
    // the first run also logged its own file commands.
    first.erase("log");
    second.erase("log");
    EXPECT_EQ(first, second);
}

// The script ends the run at frame 5 although --frames allows 50. Quitting counts as a normal end:
// the exit code is 0 and the dump asked for on the command line is still written.
TEST_F(ProgramTest, QuitStopsTheRunBeforeItsFrameLimit) {
    const ProgramRun run = Run({"--headless", "--size", "160x120", "--frames", "50", "--script",
                                Script("quit_early.txt"), "--dump-state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_EQ(Json("state.json")["frame"], 5);
    EXPECT_FALSE(fs::exists(File("never.json")));
}

TEST_F(ProgramTest, AScriptThatCannotBeParsedStopsBeforeTheRunNamingTheLine) {
    const ProgramRun run = Run({"--headless", "--script", Script("bad_line.txt"), "--dump-state", "state.json"});
    EXPECT_EQ(run.exitCode, 3) << Describe(run);
    EXPECT_NE(run.err.find("bad_line.txt:3: tap: Y must be a number, got 'twenty'"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("state.json"))) << "nothing ran";
    // Standard output stays empty: the closing summary belongs to runs that took place.
    EXPECT_EQ(run.out, "");
}

TEST_F(ProgramTest, AMissingScriptIsABadScript) {
    const ProgramRun run = Run({"--headless", "--script", "no-such-script.txt"});
    EXPECT_EQ(run.exitCode, 3) << Describe(run);
    EXPECT_NE(run.err.find("cannot read the script 'no-such-script.txt'"), std::string::npos) << run.err;
}

// Devices and pipes may never end and big files are held whole: both are
// refused before reading.
TEST_F(ProgramTest, AScriptThatIsNotASmallRegularFileIsABadScript) {
    // One byte over the limit is the smallest file that must be refused, so a limit moved up by a
    // single byte already fails here.
    std::ofstream(File("big.txt")) << std::string(AutomationScript::kMaxScriptBytes + 1, '#');
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/zero", "the script '/dev/zero' is not a regular file"},
        {File("big.txt").string(), "is larger than 4 MB"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run({"--headless", "--script", c.script});
        EXPECT_EQ(run.exitCode, 3) << Describe(run);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A signal ends the run at a frame boundary with the outputs written.
TEST_F(ProgramTest, TermAndIntStopTheRunAndItsOutputsAreWritten) {
    // The last wait is 100 million frames, about 19 days of game time at 60 frames a second, so
    // within a test the signal is what ends the run. The dump after 3 frames tells ProgramRun that
    // the program is running its script and can be sent the signal.
    std::ofstream(File("long.txt")) << "wait 3\ndump started.json\nwait 100000000\n";
    struct Case {
        const char* name;
        int signal;
        int exitCode;
    };
    // The codes follow the shell's custom of 128 plus the signal number: 128 + 15 = 143 for
    // SIGTERM and 128 + 2 = 130 for SIGINT.
    const Case cases[] = {{"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the folder. A started.json left by the first would trigger the second
        // signal before its program had begun, and an old state.json could pass for the second
        // run's output.
        fs::remove(File("started.json"));
        fs::remove(File("state.json"));
        // Calls Start() directly because Run() has no parameter for an interrupt; the default
        // scene must therefore be named here.
        const ProgramRun run =
            ProgramRun::Start(folder_, {"--scene", "Demo", "--headless", "--size", "160x120", "--script", File("long.txt"),
                                        "--dump-state", "state.json"},
                              {}, {c.signal, "started.json"});
        EXPECT_EQ(run.exitCode, c.exitCode) << Describe(run);
        EXPECT_NE(run.out.find(std::string("stopped by signal ") + std::to_string(c.signal)), std::string::npos)
            << run.out;
        // The signal is sent some time after the dump at frame 3, so the exact last frame varies
        // from run to run and a lower bound is all that can be checked.
        EXPECT_GE(Json("state.json")["frame"].get<int>(), 3);
    }
}

// A failing command does not stop the script: the run reaches frame 2, logs an error that names
// the script line, and reports the failure at the end through exit code 1.
TEST_F(ProgramTest, ACommandThatFailsIsLoggedAndFailsTheRun) {
    const ProgramRun run = Run({"--headless", "--size", "160x120", "--script", Script("missing_element.txt"),
                                "--dump-state", "state.json"});
    EXPECT_EQ(run.exitCode, 1) << Describe(run);
    const nlohmann::json dump = Json("state.json");
    EXPECT_EQ(dump["frame"], 2) << "the script went on after the failed command";
    EXPECT_TRUE(Logged(dump, "error", "script line 2: no active object named 'No Such Element'"))
        << dump["log"].dump(2);
}

TEST_F(ProgramTest, TheLogFileHasOneLevelAndMessageLinePerEntry) {
    std::ofstream(File("log.txt")) << "click No Such Element\nlog run.log\n";
    const ProgramRun run = Run({"--headless", "--size", "160x120", "--script", File("log.txt").string()});
    EXPECT_EQ(run.exitCode, 1) << Describe(run);
    const std::string text = Files::ReadText(File("run.log")).value_or("");
    EXPECT_NE(text.find("[error] script line 1: no active object named 'No Such Element'\n"), std::string::npos)
        << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Each line of the file must carry its own level, so a message written with a line break
        // inside it would fail here on its second line.
        const bool levelled = line.starts_with("[info] ") || line.starts_with("[warning] ") || line.starts_with("[error] ");
        EXPECT_TRUE(levelled) << line;
    }
}

// The script presses the button by name, and the "Demo button clicked" entry in the log proves
// that its handler ran. The rest checks how the dump describes that button, the single interface
// element it lists for this scene.
TEST_F(ProgramTest, ClickPressesAnInterfaceButtonByItsName) {
    const ProgramRun run = Run({"--headless", "--size", "400x300", "--script", Script("click_button.txt"),
                                "--dump-state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json dump = Json("state.json");
    EXPECT_TRUE(Logged(dump, "info", "Demo button clicked")) << dump["log"].dump(2);
    ASSERT_TRUE(dump["ui"].is_array());
    ASSERT_EQ(dump["ui"].size(), 1u);
    const nlohmann::json& button = dump["ui"][0];
    EXPECT_EQ(button["name"], "Demo Button");
    EXPECT_EQ(button["active"], true);
    EXPECT_EQ(button["interactable"], true);
    const auto rect = button["rect"].get<std::vector<float>>();
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_GT(rect[2], 0.0f);
    EXPECT_GT(rect[3], 0.0f);
    // The rectangle is x, y, width and height in pixels. Its far edges are x + width and y +
    // height, which may touch but not pass the 400 x 300 screen.
    EXPECT_LE(rect[0] + rect[2], 400.0f) << "on the screen";
    EXPECT_LE(rect[1] + rect[3], 300.0f) << "on the screen";
}

// Runs twice: once for a single frame to learn where the button lies, then again to tap that
// place. This ties the dump's coordinates to those of the tap command, since a different origin or
// scale in one of them would make the tap miss.
TEST_F(ProgramTest, TappingWhereTheDumpPutsAButtonClicksIt) {
    ASSERT_EQ(Run({"--headless", "--size", "400x300", "--frames", "1", "--dump-state", "layout.json"}).exitCode, 0);
    const auto rect = Json("layout.json")["ui"][0]["rect"].get<std::vector<float>>();
    // The centre is the corner plus half the size: a rectangle of 150, 100, 100, 40 is tapped at
    // 200, 120. Both runs need the same --size for this point to hold.
    const float x = rect[0] + rect[2] / 2;
    const float y = rect[1] + rect[3] / 2;
    std::ofstream(File("tap.txt")) << "wait 1\ntap " << x << " " << y << "\nwait 1\n";

    const ProgramRun run =
        Run({"--headless", "--size", "400x300", "--script", "tap.txt", "--dump-state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_TRUE(Logged(Json("state.json"), "info", "Demo button clicked"));
}

// One row of the table below. name becomes part of the test's name, so it must be made of letters
// and digits; message is a fragment looked for on standard error; environment is extra variables
// for the child and may be left out.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
    std::vector<std::string> environment = {};
};

// WithParamInterface adds GetParam() to a fixture that is already a ::testing::Test. TestWithParam
// would bring in a second copy of that base class.
class BadCommandLineTest : public ProgramTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, ExitsWithAClearMessage) {
    const ProgramRun run = Run(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << Describe(run);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The rows show how the exit codes are split: 2 when an option or its value cannot be used, the
// data folder included, and 1 when the command line is fine but the scene cannot be opened.
// MissingValue relies on Run() putting the default scene in front, so that "--dump-state" stays
// the last argument.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--headless", "--fast"}, 2, "wildmere: unknown option '--fast'"},
        BadCommandLine{"BadFrames", {"--frames", "many"}, 2, "--frames needs a whole number"},
        BadCommandLine{"BadSize", {"--size", "big"}, 2, "--size needs WIDTHxHEIGHT"},
        BadCommandLine{"BadLanguage", {"--lang", "x1"}, 2, "--lang needs a language code"},
        BadCommandLine{"DataFolderIsAFile", {"--headless", "--data-dir", "/dev/null"}, 2,
                       "wildmere: --data-dir: cannot use '/dev/null' as the data folder"},
        BadCommandLine{"NoAssets", {"--headless", "--frames", "1", "--scene", "Game"}, 1,
                       "the scenes folder '/nowhere/scenes' is missing", {"WM_ASSETS_DIR=/nowhere"}},
        BadCommandLine{"MissingValue", {"--headless", "--dump-state"}, 2, "--dump-state needs a file"},
        BadCommandLine{"UnknownScene", {"--headless", "--frames", "1", "--scene", "Nowhere"}, 1,
                       "cannot open scene 'Nowhere': no file '"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, WithoutAnOpenGl33ContextTheRunFailsWithAClearMessage) {
    // Mesa offers only the version it is told to; other drivers ignore this.
    const ProgramRun run = Run({"--headless", "--frames", "1", "--dump-state", "state.json"},
                               {"MESA_GL_VERSION_OVERRIDE=2.1", "LIBGL_ALWAYS_SOFTWARE=1"});
    // Exit code 0 means the driver gave a full context despite the variable. There is then nothing
    // to check, so the test is skipped instead of failed.
    if (run.exitCode == 0) GTEST_SKIP() << "this GL driver ignores MESA_GL_VERSION_OVERRIDE";
    EXPECT_EQ(run.exitCode, 1) << Describe(run);
    EXPECT_NE(run.err.find("wildmere: Cannot create an OpenGL 3.3 core context"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("state.json"))) << "nothing ran";
}

TEST_F(ProgramTest, HelpListsTheOptions) {
    const ProgramRun run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--dump-state FILE"), std::string::npos) << run.out;
}

// With no --headless, --frames or --script, the program must find by itself that there is no
// display, stop after 120 frames (2 seconds of game time) and save a picture under build. The runs
// with --frames above check the opposite: naming a length turns that default picture off.
TEST_F(ProgramTest, APlainRunWithoutADisplayRunsHeadlessAndTakesAScreenshot) {
    const ProgramRun run = Run({"--size", "160x120"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_NE(run.out.find("ran 120 frames"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("headless"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("screenshot: " + File("build/last-run.png").string()), std::string::npos) << run.out;
    ExpectPng("build/last-run.png", 160, 120);
}

TEST_F(ProgramTest, TheDataFolderIsMadeAndItsDamagedSettingsReported) {
    ProgramRun run = Run({"--headless", "--frames", "1", "--data-dir", File("data").string()});
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_TRUE(fs::is_directory(File("data")));
    // An ofstream does not create folders, so this write depends on the first run having made the
    // data folder. The second run then starts on settings that are not valid JSON and must say so.
    std::ofstream(File("data/settings.json")) << "{ not json";
    run = Run({"--headless", "--frames", "1", "--data-dir", File("data").string()});
    EXPECT_NE(run.err.find("StoredSettings: starting with no settings; '" + File("data/settings.json").string()),
              std::string::npos)
        << Describe(run);
}

// The summary tells outputs that failed from those written; a run of no
// frames has no picture to take.
TEST_F(ProgramTest, OutputsThatFailedAreListedAsNotWritten) {
    // A folder standing where the dump should go makes that write fail, whatever rights the user
    // running the tests has.
    fs::create_directory(File("folder.json"));
    const ProgramRun run = Run({"--headless", "--size", "160x120", "--frames", "0", "--screenshot", "none.png",
                                "--dump-state", "folder.json", "--record", "input.txt"});
    EXPECT_EQ(run.exitCode, 1) << Describe(run);
    EXPECT_FALSE(fs::exists(File("none.png")));
    EXPECT_NE(run.err.find("no screenshot: no frame was drawn"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("screenshot: " + File("none.png").string() + " (not written)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("state dump: " + File("folder.json").string() + " (not written)"), std::string::npos)
        << run.out;
    // The line break right after the path matters: it shows that this output, unlike the two
    // before it, is not followed by "(not written)".
    EXPECT_NE(run.out.find("input recording: " + File("input.txt").string() + "\n"), std::string::npos) << run.out;
}

// A display that names no server never gives an unseen window.
TEST_F(ProgramTest, AWindowThatCannotBeShownIsAClearFailure) {
    // DISPLAY is set but leads nowhere, which differs from having no display at all. Without one
    // the program falls back to a headless run; with one it cannot reach, it must fail and point
    // to --headless.
    const ProgramRun run = Run({"--frames", "5"}, {"DISPLAY=:4242"});
    EXPECT_EQ(run.exitCode, 1) << Describe(run);
    EXPECT_NE(run.err.find("no display to show a window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(try --headless)"), std::string::npos) << run.err;
}

TEST_F(ProgramTest, VersionIsPrinted) {
    const ProgramRun run = Run({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // rfind with position 0 can match at the very start alone, so this tests for a prefix.
    EXPECT_EQ(run.out.rfind("wildmere ", 0), 0u) << run.out;
}

// Information stays in the log (dumps and `log FILE`); the terminal shows
// warnings and errors only.
TEST_F(ProgramTest, TheTerminalShowsWarningsAndErrorsOnly) {
    std::ofstream(File("log.txt")) << "wait 1\nlog run.log\n";
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "160x120", "--script", "log.txt"});
    // Finding "Active Environment" in the log file proves that the run did produce information
    // messages; without that check, a silent run would also leave "[info]" out of standard error.
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_EQ(run.err.find("[info]"), std::string::npos) << run.err;
    EXPECT_NE(Files::ReadText(File("run.log")).value_or("").find("Active Environment"), std::string::npos);
}

} // namespace
// Pixels lie row by row with four bytes each, so in a picture 640 wide the second channel of x =
// 10, y = 2 is byte (2 * 640 + 10) * 4 + 1 = 5161. The result runs from 0 to 1. There is no range
// check here; the caller has to keep x and y inside the picture.
float Channel(const engine::PngImage& image, int x, int y, int c) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + c] / 255.0f;
}

TEST_F(ProgramTest, AScreenshotShowsTheSceneWithModelsWhereTheCameraPutsThem) {
    const ProgramRun run = Run({"--headless", "--frames", "60", "--size", "640x480", "--screenshot", "out.png",
                                "--dump-state", "end.json"});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    ExpectPng("out.png", 640, 480);
    const auto image = Png::Decode(*Files::ReadBytes(File("out.png")));
    ASSERT_TRUE(image);
    int differing = 0;
    // Samples every 97th pixel after the first, 3167 of the 307200, and compares red and green
    // with the first pixel. 97 does not divide the width of 640, so the samples move across the
    // columns and do not keep to a few vertical lines. More than 50 of them must differ clearly,
    // about one in sixty.
    for (std::size_t i = 4; i < image->pixels.size(); i += 4 * 97) {
        if (std::abs(image->pixels[i] - image->pixels[0]) + std::abs(image->pixels[i + 1] - image->pixels[1]) > 30) {
            ++differing;
        }
    }
    EXPECT_GT(differing, 50) << "the picture is not one flat colour";

    const nlohmann::json models = Json("end.json")["demo"];
    ASSERT_TRUE(models.is_array() && !models.empty());
    for (const auto& model : models) {
        const int x = static_cast<int>(model["screen"][0].get<float>());
        const int y = static_cast<int>(model["screen"][1].get<float>());
        // Must come before the Channel() calls, which index the picture directly. ASSERT leaves
        // the test at the first model that lies off the screen.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < 640 && y < 480) << model.dump();
        // Light changes the brightness; the strongest channel stays the model's.
        int strongest = 0;
        // Finds the index of the largest colour component, where a tie keeps the earlier one. A
        // colour of 0.2, 0.7, 0.3 gives 1, so the pixel's green must then exceed both its red and
        // its blue. A model added to the demo scene therefore needs one channel that clearly
        // leads.
        for (int c = 1; c < 3; ++c) {
            if (model["color"][c].get<float>() > model["color"][strongest].get<float>()) strongest = c;
        }
        for (int c = 0; c < 3; ++c) {
            if (c == strongest) continue;
            EXPECT_GT(Channel(*image, x, y, strongest), Channel(*image, x, y, c)) << model.dump();
        }
    }
}

TEST_F(ProgramTest, AScriptedStrokeInPaintModePaintsTheBrushedSquaresWithWater) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "640x480", "--script",
                                Script("paint_stroke.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json dump = Json("end.json");
    ASSERT_TRUE(dump.is_object()) << Describe(run);
    EXPECT_EQ(dump["mode"], "PaintMode");
    const nlohmann::json& paints = dump["paints"];
    ASSERT_EQ(paints.size(), 33u);
    for (int x = 0; x < 33; ++x) {
        for (int y = 0; y < 33; ++y) {
            // The stroke covers six squares, x from 8 to 13 in row 16, with paint 7, which is
            // water. The other 1083 squares must still be 0, so a brush that is too wide or a
            // stroke that runs on too far fails as well.
            const int expected = (y == 16 && x >= 8 && x <= 13) ? 7 : 0;
            EXPECT_EQ(paints[x][y].get<int>(), expected) << "square " << x << ", " << y;
        }
    }
}

TEST_F(ProgramTest, UndoAndRedoWalkThePaintHistory) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "640x480", "--script",
                                Script("paint_undo.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json painted = Json("painted.json")["paints"];
    // Makes sure there is something to undo. Without it, a stroke that painted nothing would pass
    // all the later comparisons.
    ASSERT_EQ(painted[10][16], 7) << Describe(run);
    for (const char* file : {"undone.json", "keys.json"}) {
        const nlohmann::json paints = Json(file)["paints"];
        ASSERT_EQ(paints.size(), 33u) << file;
        for (int x = 0; x < 33; ++x) {
            // ASSERT stops at the first wrong square, which keeps a failed undo from printing up
            // to 1089 messages.
            for (int y = 0; y < 33; ++y) ASSERT_EQ(paints[x][y], 0) << file << " square " << x << ", " << y;
        }
    }
    EXPECT_EQ(Json("redone.json")["paints"], painted);
}

// The navigation map and a route through the automation port: every node
// with its clearances, and the diagonal across the empty park.
TEST_F(ProgramTest, NavAndRouteWriteTheNavigationMap) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "320x240", "--script",
                                Script("nav_route.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json nav = Json("nav.json");
    // One node for each square of the 33 x 33 board: 33 * 33 = 1089, numbered 0 to 1088.
    ASSERT_EQ(nav["nodes"].size(), 1089u) << Describe(run);
    EXPECT_TRUE(nav["stamp"].is_number_integer());
    EXPECT_EQ(nav["nodes"][0], nlohmann::json::array({3, 0, 3, 0}));
    EXPECT_EQ(nav["nodes"][1088], nlohmann::json::array({1, 0, 1, 0}));
    const nlohmann::json route = Json("route.json");
    EXPECT_EQ(route["start"], 0);
    EXPECT_EQ(route["end"], 1088);
    nlohmann::json diagonal = nlohmann::json::array();
    // A diagonal step moves one square along both axes and so adds 33 + 1 = 34 to the node number.
    // The 33 nodes run 0, 34, 68 and so on to 34 * 32 = 1088, the opposite corner.
    for (int k = 0; k < 33; ++k) diagonal.push_back(34 * k);
    EXPECT_EQ(route["route"], diagonal);
}

// Where the ray through the screen's centre meets the ground, from a dumped
// camera (orthographic: the ray starts at the camera and runs along its view).
std::pair<float, float> CentreOnGround(const nlohmann::json& camera) {
    const float pitch = camera["euler"][0].get<float>() * 0.0174532925f;
    const float yaw = camera["euler"][1].get<float>() * 0.0174532925f;
    const float x = camera["position"][0].get<float>(), y = camera["position"][1].get<float>();
    const float z = camera["position"][2].get<float>();
    // t is the distance along the view at which the height reaches 0. From a height of 30 with a
    // pitch of 30 degrees it is 30 / 0.5 = 60, and the ray has then moved 60 * cos(30) = 52 units
    // over the ground. The pitch must look downward, since a level view never meets the ground.
    const float t = y / std::sin(pitch);
    return {x + std::sin(yaw) * std::cos(pitch) * t, z + std::cos(yaw) * std::cos(pitch) * t};
}

bool CentreOnBoard(const nlohmann::json& camera) {
    const auto [x, z] = CentreOnGround(camera);
    // The board is 33 units wide and centred on the origin, so its edges lie at 16.5 on either
    // side.
    return std::abs(x) <= 16.5f && std::abs(z) <= 16.5f;
}

std::vector<float> PositionOf(const nlohmann::json& camera) {
    std::vector<float> out;
    for (int i = 0; i < 3; ++i) out.push_back(camera["position"][i].get<float>());
    return out;
}

void ExpectPosition(const nlohmann::json& camera, const std::vector<float>& expected, const std::string& where) {
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(camera["position"][i].get<float>(), expected[i], 2e-3f) << where << " axis " << i;
    }
}

TEST_F(ProgramTest, TouchGesturesZoomTurnAndPanTheBoardCamera) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--script",
                                Script("camera_gestures.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json start = Json("start.json")["camera"];
    ASSERT_TRUE(start.is_object()) << Describe(run);
    EXPECT_EQ(start["status"], "Waiting");
    EXPECT_FLOAT_EQ(start["zoom"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(start["orthographicSize"].get<float>(), 17.0f) << "a wide screen keeps the scene's size";

    // Zoom runs opposite to the view's size: 1 is the widest view with size 17, and 0 the closest
    // with size 8.
    const nlohmann::json zoomed = Json("zoomed-in.json")["camera"];
    EXPECT_FLOAT_EQ(zoomed["zoom"].get<float>(), 0.0f) << "a spread to 150 % zooms in";
    EXPECT_FLOAT_EQ(zoomed["orthographicSize"].get<float>(), 8.0f);
    EXPECT_EQ(Json("turned.json")["camera"]["rotation"], 1) << "an anticlockwise twist turns clockwise";

    // Pinched back out and turned back: the opening view exactly.
    const nlohmann::json gestures = Json("gestures.json")["camera"];
    EXPECT_EQ(gestures["rotation"], 0);
    EXPECT_FLOAT_EQ(gestures["zoom"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(gestures["orthographicSize"].get<float>(), 17.0f);
    const std::vector<float> opening = PositionOf(start);
    ExpectPosition(gestures, opening, "after the gestures");

    // 64 pixels are 0.05 of the width: 0.05 x (30 + 20) = 2.5 world units
    // against the finger, along the view's right at yaw 45.
    const float d = 2.5f * std::sqrt(0.5f);
    ExpectPosition(Json("pan.json")["camera"], {opening[0] - d, opening[1], opening[2] + d}, "after the pan");

    // For each side the script leaves two dumps, one with the finger still pulling and one after
    // the camera was let go. The first must look past the board, or the second would prove nothing
    // about gliding back.
    for (const std::string side : {"right", "left", "up", "down"}) {
        const nlohmann::json beyond = Json("beyond-" + side + ".json")["camera"];
        const nlohmann::json back = Json("back-" + side + ".json")["camera"];
        ASSERT_TRUE(beyond.is_object() && back.is_object()) << side;
        EXPECT_FALSE(CentreOnBoard(beyond)) << side << ": dragged past the board";
        const auto [bx, bz] = CentreOnGround(beyond);
        // The sum is 25.5 units from the centre, measured on whichever axis is further out.
        EXPECT_LT(std::max(std::abs(bx), std::abs(bz)), 16.5f + 5.0f + 4.0f) << side << ": held by the soft limit";
        EXPECT_TRUE(CentreOnBoard(back)) << side << ": glided back";
        EXPECT_EQ(back["status"], "Waiting") << side;
        EXPECT_NEAR(back["position"][1].get<float>(), opening[1], 1e-3f) << side << ": the height stays";
    }
}

// An object carried to a screen edge pans the camera at the edge band's
// speed: 0.25 world units a frame at the very edge, falling to 0 at the
// band's inner side, along the view's right at yaw 45.
TEST_F(ProgramTest, AnObjectCarriedToTheScreenEdgeByTouchPansTheCamera) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--script",
                                Script("edge_pan.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json edit = Json("edit.json");
    ASSERT_TRUE(edit.is_object()) << Describe(run);
    EXPECT_EQ(edit["mode"], "EditMode");
    EXPECT_EQ(edit["camera"]["status"], "Waiting");
    const nlohmann::json carried = Json("carried.json");
    EXPECT_EQ(carried["mode"], "DragMode") << "the held button made a tree under the finger";
    const std::vector<float> start = PositionOf(edit["camera"]);
    ExpectPosition(carried["camera"], start, "held on the menu in the left band, then carried inside the bands");

    // The finger at x = 1260 of 1280, the band from 1126.4: c = 133.6 / 153.6.
    const nlohmann::json edge = Json("edge.json")["camera"];
    // The band is 1280 - 1126.4 = 153.6 pixels wide and the finger is 133.6 pixels into it, so the
    // camera moves 0.25 * 0.87 = 0.217 units a frame.
    const float step = 0.25f * 133.6f / 153.6f;
    const float dx = edge["position"][0].get<float>() - start[0];
    const float dz = edge["position"][2].get<float>() - start[2];
    EXPECT_NEAR(dx, -dz, 1e-3f) << "along the view's right";
    EXPECT_NEAR(edge["position"][1].get<float>(), start[1], 1e-4f) << "the height stays";
    // Turns the distance back into a number of frames: each frame adds 0.217 * 0.707 = 0.154 units
    // to x. The range of 29 to 31 leaves one frame either way around 30, so the test checks the
    // speed without depending on the exact frame at which panning starts or stops.
    const float frames = dx / (step * std::sqrt(0.5f));
    EXPECT_GE(frames, 29.0f - 1e-3f);
    EXPECT_LE(frames, 31.0f + 1e-3f);
    EXPECT_TRUE(CentreOnBoard(edge));

    const std::vector<float> panned = PositionOf(edge);
    // The position reached at the edge is the new reference. Moving back inside the bands must
    // stop the camera where it is, not return it to where it started, and the drop must not move
    // it either.
    ExpectPosition(Json("back.json")["camera"], panned, "back inside the bands");
    const nlohmann::json dropped = Json("dropped.json");
    EXPECT_EQ(dropped["mode"], "EditMode");
    ExpectPosition(dropped["camera"], panned, "after the drop");
    ASSERT_EQ(dropped["objects"].size(), 1u);
    EXPECT_EQ(dropped["objects"][0]["name"], "ArbreFruitier");
}

// A scripted tap lasts as long as a real one, so it paints as one does.
TEST_F(ProgramTest, AScriptedTapInPaintModePaintsASquare) {
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "640x480", "--script",
                                Script("paint_tap.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json dump = Json("end.json");
    ASSERT_TRUE(dump.is_object()) << Describe(run);
    int water = 0;
    for (const auto& column : dump["paints"]) {
        // The comparison adds 1 for a water square and 0 for another. At least one is asked for,
        // because the test is about the tap being long enough to paint and not about which square
        // it hits.
        for (const auto& paint : column) water += paint.get<int>() == 7;
    }
    EXPECT_GE(water, 1);
}

TEST_F(ProgramTest, TheModelsSceneShowsEveryModelWithoutAComplaint) {
    const ProgramRun run = Run({"--headless", "--scene", "Models", "--size", "320x180", "--frames", "3",
                                "--dump-state", File("state.json").string(), "--screenshot", File("sheet.png").string()});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const nlohmann::json dump = Json("state.json");
    EXPECT_EQ(dump["scene"], "Models");
    // At least one draw per model file (44 of them), every one instanced.
    EXPECT_GE(dump["drawCalls"].get<int>(), 44);
    // A single warning or error fails the test, and the entry's own message is shown with the
    // failure.
    for (const auto& entry : dump["log"]) EXPECT_EQ(entry["level"], "info") << entry["message"];
    ExpectPng("sheet.png", 320, 180);
}

namespace {
/// The placed objects of a dump as (name, tile, square, orientation), for comparing parks.
std::vector<std::string> Objects(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& o : dump["objects"]) {
        // The world position is left out on purpose, so two parks compare equal when the same
        // objects stand on the same squares with the same turn.
        out.push_back(o["name"].get<std::string>() + " " + o["tile"].dump() + " " + o["square"].dump() + " " +
                      o["orientation"].dump());
    }
    // Sorting makes the comparison independent of the order in which the objects were made or
    // loaded.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a pointer into the given dump, so the dump must outlive its use and must not be a
// temporary. With several objects of one name, such as the two "Sapin" below, the first is found;
// null means none.
const nlohmann::json* Named(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"]) {
        if (o["name"] == name) return &o;
    }
    return nullptr;
}

std::string WorldPoint(const nlohmann::json& object) {
    // Gives x and z without the height, which is the form the touch-world command takes.
    return std::to_string(object["position"][0].get<float>()) + " " + std::to_string(object["position"][2].get<float>());
}
} // namespace

// A child's session by touch alone (no key): edit mode, every paint, ten
// objects from every tab, play (which saves); then the saved park opened
// again, one object turned, one moved, one deleted, and play again.
TEST_F(ProgramTest, ATouchOnlySessionBuildsSavesAndReopensAPark) {
    // Both runs are given this same data folder, which is how the second one finds the park the
    // first one saved.
    const std::string data = File("data").string();
    const ProgramRun first = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--template", "Prairie",
                                  "--data-dir", data, "--script", Script("build_session.txt")});
    ASSERT_EQ(first.exitCode, 0) << Describe(first);
    EXPECT_EQ(Json("edit.json")["mode"], "EditMode");
    const nlohmann::json paints = Json("painted.json")["paints"];
    // The script paints each of the nine paints on its own square, with one square between them:
    // paint 0 at (8, 8), paint 1 at (8, 10), up to paint 8 at (8, 24).
    for (int k = 0; k < 9; ++k) EXPECT_EQ(paints[8][8 + 2 * k], k) << "paint " << k;
    const nlohmann::json placed = Json("placed.json");
    std::vector<std::string> names;
    for (const auto& o : placed["objects"]) names.push_back(o["name"]);
    // The order counts as well as the names, since the list is compared as the dump gives it, with
    // both "Sapin" entries included.
    EXPECT_EQ(names, (std::vector<std::string>{"Sapin", "ArbreRond", "Lion", "Elephant", "Maison", "Grange", "Lampadaire",
                                               "Banc", "Sapin", "Buisson", "Rochers", "Jeep"}));
    const nlohmann::json play = Json("play.json");
    EXPECT_EQ(play["mode"], "PlayMode");

    // The saved file: the serializer's layout, holding the dumped park.
    const auto saved = Files::List(File("data") / "SaveVeldra" / "Map", ".xml");
    // Exactly one file is expected, so saving the same park under a second name would fail here.
    ASSERT_EQ(saved.size(), 1u);
    const std::string text = Files::ReadText(saved[0]).value_or("");
    // The file must begin with the three bytes of the UTF-8 byte order mark, followed directly by
    // the XML declaration; rfind at position 0 ties the match to the start.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SavedDatasAll xmlns:xsi=", 0), 0u);
    EXPECT_NE(text.find("          <prefabName>Lampadaire</prefabName>\n"), std::string::npos);
    const std::string tail = "    <SavedDatas xsi:nil=\"true\" />\n  </datas>\n  <isNight>false</isNight>\n</SavedDatasAll>";
    // The size is tested first because the subtraction is unsigned: for a text shorter than the
    // tail it would wrap to a huge position and compare() would throw.
    EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0);
    // The file name without its extension is the park's name, which --park expects in the second
    // run.
    const std::string park = saved[0].stem().string();

    // Reopened: the same park; then turn the lion, move the rocks, delete the bush.
    const nlohmann::json* lion = Named(play, "Lion");
    const nlohmann::json* rocks = Named(play, "Rochers");
    const nlohmann::json* bush = Named(play, "Buisson");
    // The script below dereferences all three pointers, so a missing object has to end the test
    // here.
    ASSERT_TRUE(lion && rocks && bush);
    // Built here because the touches depend on where the first run left the objects. The tap at
    // 1204 644 enters edit mode and, at the end, returns to play. A short touch turns the lion, a
    // touch that moves carries the rocks to 8 6, and the two taps at 792 656 switch delete mode on
    // before the bush is touched and off afterwards. These button positions hold for a screen of
    // 1280 x 720.
    std::ofstream(File("session2.txt")) << "wait 30\ndump loaded.json\n"
                                        << "tap 1204 644\nwait 60\n"
                                        << "touch-world down " << WorldPoint(*lion) << "\nwait 2\ntouch-world up " << WorldPoint(*lion) << "\nwait 5\n"
                                        << "touch-world down " << WorldPoint(*rocks) << "\nwait 2\ntouch-world move 8 6\nwait 3\n"
                                        << "touch-world move 8 6\nwait 3\ntouch-world up 8 6\nwait 5\n"
                                        << "tap 792 656\nwait 5\ntouch-world down " << WorldPoint(*bush)
                                        << "\nwait 2\ntouch-world up " << WorldPoint(*bush) << "\nwait 5\ntap 792 656\nwait 5\n"
                                        << "dump edited.json\ntap 1204 644\nwait 30\ndump end.json\nquit\n";
    const ProgramRun second = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--park", park, "--data-dir",
                                   data, "--script", File("session2.txt").string()});
    ASSERT_EQ(second.exitCode, 0) << Describe(second);
    EXPECT_EQ(Objects(Json("loaded.json")), Objects(play)) << "the saved park loads back to the same state";
    const nlohmann::json end = Json("end.json");
    EXPECT_EQ(end["mode"], "PlayMode");
    ASSERT_TRUE(Named(end, "Lion"));
    EXPECT_EQ((*Named(end, "Lion"))["orientation"], 1) << "a tap turns it";
    ASSERT_TRUE(Named(end, "Rochers"));
    EXPECT_NE((*Named(end, "Rochers"))["tile"], (*rocks)["tile"]) << "carried elsewhere";
    EXPECT_EQ(Named(end, "Buisson"), nullptr) << "deleted in delete mode";
    // One object fewer than before: the bush is gone, and neither turning the lion nor carrying
    // the rocks left a copy behind.
    EXPECT_EQ(end["objects"].size(), play["objects"].size() - 1);
}

TEST_F(ProgramTest, QuittingInEditModeStillSavesThePark) {
    // The mode button is not what saves here: the script quits while editing, and the park must
    // still be on disk with its boat when the program has ended.
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--template", "Lac", "--data-dir",
                                File("data").string(), "--script", Script("quit_in_edit.txt")});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const auto saved = Files::List(File("data") / "SaveVeldra" / "Map", ".xml");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(Files::ReadText(saved[0]).value_or("").find("<prefabName>Bateau</prefabName>"), std::string::npos);
}

TEST_F(ProgramTest, AParkOrTemplateThatDoesNotExistEndsTheRunWithAClearMessage) {
    // The second name would lead out of the park folder and is turned down as a name; the other
    // two are well formed but match nothing. All end with code 3 and a message starting "wildmere:
    // no ", which covers both the saved park and the template wording.
    for (const std::vector<std::string>& choice :
         {std::vector<std::string>{"--park", "Nowhere"}, {"--park", "../etc"}, {"--template", "Nowhere"}}) {
        std::vector<std::string> arguments = {"--headless", "--scene", "Game", "--frames", "2", "--data-dir", File("d").string()};
        arguments.insert(arguments.end(), choice.begin(), choice.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 3) << Describe(run);
        EXPECT_NE(run.err.find("wildmere: no "), std::string::npos) << run.err;
    }
}

namespace {
/// Screen pixels (origin bottom left) of world points for the game's
/// orthographic board camera as a dump describes it, on a W x H screen.
struct BoardView {
    // Rebuilds the camera's axes from its dumped angles, so a test can work out where to put the
    // finger. At yaw 45 and pitch 30, right is (0.71, 0, -0.71) and up is (0.35, 0.87, 0.35).
    BoardView(const nlohmann::json& camera, float w, float h) : width(w), height(h) {
        const float pitch = camera["euler"][0].get<float>() * 3.14159265f / 180.0f;
        const float yaw = camera["euler"][1].get<float>() * 3.14159265f / 180.0f;
        for (int i = 0; i < 3; ++i) eye[i] = camera["position"][i].get<float>();
        right = {std::cos(yaw), 0.0f, -std::sin(yaw)};
        up = {std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::cos(yaw) * std::sin(pitch)};
        // The orthographic size is half the view's height. With size 17 on a screen 720 pixels
        // high, a pixel is 34 / 720 = 0.047 units, and the same scale serves both axes.
        unitsPerPixel = 2.0f * camera["orthographicSize"].get<float>() / h;
    }
    std::array<float, 2> Screen(const std::array<float, 3>& p) const {
        // Measures the offset from the camera along its right and up axes, then counts pixels from
        // the middle of the screen. With the scale above, a point 4.72 units to the right lands
        // about 100 pixels right of the centre. Depth plays no part, because the projection is
        // orthographic.
        float x = 0, y = 0;
        for (int i = 0; i < 3; ++i) {
            x += (p[i] - eye[i]) * right[i];
            y += (p[i] - eye[i]) * up[i];
        }
        return {width / 2 + x / unitsPerPixel, height / 2 + y / unitsPerPixel};
    }
    /// "X Y" of the finger that points at `p`; `carrying` puts it 7 % of the
    /// screen height lower, where a carried character hangs at `p`.
    std::string Finger(const std::array<float, 3>& p, bool carrying = false) const {
        const auto s = Screen(p);
        // The origin is at the bottom, so lower means a smaller y: on a screen of 720 pixels the
        // carrying finger sits 50.4 pixels below the point.
        return std::to_string(s[0]) + " " + std::to_string(s[1] - (carrying ? 0.07f * height : 0.0f));
    }
    float width, height, unitsPerPixel;
    std::array<float, 3> eye{}, right{}, up{};
};

std::array<float, 3> Position(const nlohmann::json& entry) {
    return {entry["position"][0].get<float>(), entry["position"][1].get<float>(), entry["position"][2].get<float>()};
}
// Points into the given dump, as Named() does, and is null when no character has that name; test
// the result before dereferencing it unless the name is known to be there.
const nlohmann::json* Character(const nlohmann::json& dump, const std::string& name) {
    for (const auto& c : dump["characters"]) {
        if (c["name"] == name) return &c;
    }
    return nullptr;
}
/// World centre (y = 0) of global square (x, y).
std::array<float, 3> SquareCentre(int x, int y) { return {static_cast<float>(x) - 16.0f, 0.0f, static_cast<float>(y) - 16.0f}; }
/// A water square whose 5 x 5 block is water (open water), or whose 3 x 3
/// block holds land (the shore).
std::array<int, 2> WaterSquare(const nlohmann::json& paints, bool open) {
    const auto water = [&](int x, int y) { return x < 0 || y < 0 || x > 32 || y > 32 || paints[x][y] == 7; };
    // Staying three squares away from the edges keeps the block inside the board: with a reach of
    // 2 the squares looked at run from 1 to 31.
    for (int x = 3; x < 30; ++x) {
        for (int y = 3; y < 30; ++y) {
            if (paints[x][y] != 7) continue;
            bool all = true;
            const int reach = open ? 2 : 1;
            for (int dx = -reach; dx <= reach; ++dx)
                for (int dy = -reach; dy <= reach; ++dy) all = all && water(x + dx, y + dy);
            // One test serves both searches. For open water the block must be all water; for the
            // shore it must not be, which means that at least one neighbour is land. The first
            // match in scan order is returned.
            if (all == open) return {x, y};
        }
    }
    // Stands for no such square; the caller asserts on it before using the result as an index.
    return {-1, -1};
}
/// Commands that pick up the character at `from` (its feet) and drop it where
/// it hangs over `to`.
std::string CarryCommands(const BoardView& view, std::array<float, 3> from, const std::array<float, 3>& to) {
    // Aims 0.4 above the feet so the finger lands on the body. The parameter is a copy, so the
    // caller's position stays as it was.
    from[1] += 0.4f;
    // The finger is still down when these commands end, so the caller can dump the carried state
    // and must add the "touch up" itself. The move is sent twice to the same place, which gives
    // the character more frames to arrive there before it is let go.
    return "touch down " + view.Finger(from) + "\nwait 2\ntouch move " + view.Finger(to, true) + "\nwait 3\ntouch move " +
           view.Finger(to, true) + "\nwait 3\n";
}
} // namespace

// A child's play with the characters by touch alone: each picked up, carried
// and dropped on the bench, the house, open water, the shore and beyond the
// board's west edge (the walls hide what lies beyond the far edges), then edit mode and play again; the car in a second park.
TEST_F(ProgramTest, CharactersCarriedByTouchSitHideFloatAndComeBackAfterEditMode) {
    const std::vector<std::string> lake = {"--headless", "--scene", "Game", "--size", "1280x720", "--template", "Lac",
                                           "--data-dir", File("data").string()};
    // This first run changes nothing; it shows where everything stands after 90 frames. The real
    // run waits the same 90 frames before its first touch, so the positions worked out from this
    // dump still apply.
    std::ofstream(File("look.txt")) << "wait 90\ndump start.json\nquit\n";
    std::vector<std::string> arguments = lake;
    arguments.insert(arguments.end(), {"--script", File("look.txt").string()});
    const ProgramRun look = Run(arguments);
    ASSERT_EQ(look.exitCode, 0) << Describe(look);
    const nlohmann::json start = Json("start.json");
    ASSERT_EQ(start["characters"].size(), 5u);
    for (const auto& c : start["characters"]) {
        // Everyone starts free and dry, so a holder or a floating mark seen later was brought
        // about by the drops.
        EXPECT_TRUE(c["holder"].is_null()) << c;
        EXPECT_EQ(c["floating"], false) << c;
    }
    const BoardView view(start["camera"], 1280, 720);
    const nlohmann::json* bench = Named(start, "Banc");
    const nlohmann::json* house = Named(start, "Maison");
    ASSERT_TRUE(bench && house);
    auto benchTop = Position(*bench);
    // An object's position is near its foot, so the aim is raised: 0.9 for the bench and 1.8 for
    // the taller house.
    benchTop[1] += 0.9f;
    auto houseTop = Position(*house);
    houseTop[1] += 1.8f;
    const auto open = WaterSquare(start["paints"], true);
    const auto shore = WaterSquare(start["paints"], false);
    ASSERT_GE(open[0], 0);
    ASSERT_GE(shore[0], 0);
    // Dereferences without a test, so the name must be one of the characters in the first dump.
    const auto at = [&](const char* name) { return Position(*Character(start, name)); };

    std::ostringstream script;
    // Each part picks up one character, lets it go at the spot of the last move so that it is
    // dropped and not thrown, waits for it to settle and writes a dump. The drops on water and
    // beyond the edge get 90 frames instead of 40. carried.json is written before the first
    // release, while the rabbit still hangs from the finger.
    script << "wait 90\n" << CarryCommands(view, at("Lapin"), benchTop) << "dump carried.json\n"
           << "touch up " << view.Finger(benchTop, true) << "\nwait 40\ndump bench.json\n"
           << CarryCommands(view, at("Renard"), houseTop) << "touch up " << view.Finger(houseTop, true)
           << "\nwait 40\ndump house.json\n"
           << CarryCommands(view, at("Cochon"), SquareCentre(open[0], open[1])) << "touch up "
           << view.Finger(SquareCentre(open[0], open[1]), true) << "\nwait 90\ndump open.json\n"
           << CarryCommands(view, at("Tobble"), SquareCentre(shore[0], shore[1])) << "touch up "
           << view.Finger(SquareCentre(shore[0], shore[1]), true) << "\nwait 90\ndump shore.json\n"
           << CarryCommands(view, at("Ecureil"), {-19.0f, 0.0f, 0.0f}) << "touch up " << view.Finger({-19.0f, 0.0f, 0.0f}, true)
           << "\nwait 90\ndump beyond.json\n"
           << "tap 1204 644\nwait 60\ndump edit.json\ntap 1204 644\nwait 90\ndump play.json\nquit\n";
    std::ofstream(File("characters.txt")) << script.str();
    arguments = lake;
    arguments.insert(arguments.end(), {"--script", File("characters.txt").string()});
    const ProgramRun run = Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << Describe(run);

    const auto near = [](const std::array<float, 3>& a, const std::array<float, 3>& b, float d) {
        // Compares over the ground alone and leaves the height out, since a carried or seated
        // character is higher or lower than the point it is compared with.
        return std::hypot(a[0] - b[0], a[2] - b[2]) < d;
    };
    const nlohmann::json carried = Json("carried.json");
    const nlohmann::json* lapin = Character(carried, "Lapin");
    ASSERT_TRUE(lapin);
    EXPECT_TRUE(near(Position(*lapin), benchTop, 0.6f)) << *lapin << " hangs over the bench";
    const nlohmann::json onBench = Json("bench.json");
    EXPECT_EQ((*Character(onBench, "Lapin"))["holder"], "Banc");
    const nlohmann::json inHouse = Json("house.json");
    EXPECT_EQ((*Character(inHouse, "Renard"))["holder"], "Maison");
    const nlohmann::json openWater = Json("open.json");
    const nlohmann::json& cochon = *Character(openWater, "Cochon");
    EXPECT_EQ(cochon["floating"], true) << cochon;
    EXPECT_TRUE(cochon["holder"].is_null());
    const nlohmann::json shoreline = Json("shore.json");
    const nlohmann::json& tobble = *Character(shoreline, "Tobble");
    EXPECT_EQ(tobble["floating"], false) << tobble;
    EXPECT_TRUE(near(Position(tobble), SquareCentre(shore[0], shore[1]), 0.6f)) << tobble;
    const nlohmann::json outside = Json("beyond.json");
    const nlohmann::json& ecureil = *Character(outside, "Ecureil");
    // The drop was aimed at x = -19, which is 2.5 units past the edge at -16.5; the character must
    // stay out there instead of being put back on the board.
    EXPECT_LT(Position(ecureil)[0], -16.5f) << ecureil << " lies beyond the board's edge";
    EXPECT_GT(Position(ecureil)[1], -5.0f) << "the surroundings catch it";

    const nlohmann::json edit = Json("edit.json");
    EXPECT_EQ(edit["mode"], "EditMode");
    // Entering edit mode takes every character out of what held it, the bench and the house
    // included.
    for (const auto& c : edit["characters"]) EXPECT_TRUE(c["holder"].is_null()) << c;
    const nlohmann::json play = Json("play.json");
    EXPECT_EQ(play["mode"], "PlayMode");
    ASSERT_EQ(play["characters"].size(), 5u);
    const nlohmann::json& renard = *Character(play, "Renard");
    // The character need not be inside the house again: being set down within 2 units of it is
    // enough.
    EXPECT_TRUE(near(Position(renard), Position(*house), 2.0f)) << renard << " back by the house it was in";
    EXPECT_EQ((*Character(play, "Cochon"))["floating"], true) << "back in the same water: only a pick-up ends floating";

    // The safari car of the savanna.
    const std::vector<std::string> savanna = {"--headless", "--scene", "Game", "--size", "1280x720", "--template",
                                              "Savane", "--data-dir", File("data2").string()};
    arguments = savanna;
    // look.txt is used again and writes start.json over the lake's dump. That does no harm,
    // because the lake's values were already read into start.
    arguments.insert(arguments.end(), {"--script", File("look.txt").string()});
    ASSERT_EQ(Run(arguments).exitCode, 0);
    const nlohmann::json plain = Json("start.json");
    ASSERT_TRUE(Character(plain, "Lapin"));
    const nlohmann::json* jeep = Named(plain, "Jeep");
    ASSERT_TRUE(jeep);
    auto jeepTop = Position(*jeep);
    jeepTop[1] += 1.0f;
    // The finger positions depend on the camera, so the second park gets a view made from its own
    // dump.
    const BoardView savannaView(plain["camera"], 1280, 720);
    // Two dumps 300 frames apart, 5 seconds of game time: the first shows the rabbit seated, the
    // second how far the car has gone since.
    std::ofstream(File("car.txt")) << "wait 90\n" << CarryCommands(savannaView, Position(*Character(plain, "Lapin")), jeepTop)
                                   << "touch up " << savannaView.Finger(jeepTop, true)
                                   << "\nwait 40\ndump car.json\nwait 300\ndump driven.json\nquit\n";
    arguments = savanna;
    arguments.insert(arguments.end(), {"--script", File("car.txt").string()});
    const ProgramRun car = Run(arguments);
    ASSERT_EQ(car.exitCode, 0) << Describe(car);
    const nlohmann::json inCar = Json("car.json");
    ASSERT_TRUE(Character(inCar, "Lapin"));
    EXPECT_EQ((*Character(inCar, "Lapin"))["holder"], "Jeep");
    // With someone aboard the car drives, and its passenger with it.
    const nlohmann::json driven = Json("driven.json");
    const nlohmann::json* drivenJeep = Named(driven, "Jeep");
    ASSERT_TRUE(drivenJeep && Character(driven, "Lapin"));
    const auto moved = [](const std::array<float, 3>& a, const std::array<float, 3>& b) { return std::hypot(a[0] - b[0], a[2] - b[2]); };
    EXPECT_GT(moved(Position(*drivenJeep), Position(*Named(inCar, "Jeep"))), 1.0f) << *drivenJeep;
    EXPECT_EQ((*Character(driven, "Lapin"))["holder"], "Jeep");
    // The car has moved more than 1 unit while its passenger is still within 1 unit of it, so the
    // two travelled together.
    EXPECT_LT(moved(Position(*Character(driven, "Lapin")), Position(*drivenJeep)), 1.0f);
}

// Seeing the park through a character's eyes, by touch alone: its button in
// play mode opens its view with the arrows and the quit button; quit, or the
// mode button, brings the board camera back.
TEST_F(ProgramTest, ACharactersViewOpensAndClosesByTouch) {
    // The view is opened twice to try both ways out. The tap at 690 640 opens it and the one at
    // 890 640 closes it; then it is opened again and left through the mode button at 1204 644. The
    // positions belong to a screen of 1280 x 720.
    std::ofstream(File("eyes.txt")) << "wait 60\ntap 690 640\nwait 10\ndump looking.json\n"
                                       "touch down 269 235\nwait 20\ntouch up 269 235\nwait 3\n"
                                       "tap 890 640\nwait 5\ndump closed.json\n"
                                       "tap 690 640\nwait 10\ntap 1204 644\nwait 30\ndump edit.json\nquit\n";
    const ProgramRun run = Run({"--headless", "--scene", "Game", "--size", "1280x720", "--template", "Lac",
                                "--data-dir", File("data").string(), "--script", File("eyes.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    const auto looking = [](const nlohmann::json& dump) {
        // Collects every character whose view is on, so comparing with a list of one name also
        // proves that no second view is open.
        std::vector<std::string> names;
        for (const auto& c : dump["characters"])
            if (c["looking"] == true) names.push_back(c["name"]);
        return names;
    };
    const auto shown = [](const nlohmann::json& dump, const std::string& name) {
        for (const auto& e : dump["ui"])
            if (e["name"] == name) return e["active"].get<bool>();
        // A control missing from the dump counts as not shown, the same as one that is listed but
        // inactive.
        return false;
    };
    const nlohmann::json open = Json("looking.json");
    EXPECT_EQ(looking(open), std::vector<std::string>{"Lapin"});
    for (const char* control : {"BT_CameraScreen_Quit", "BT_Look_Left", "BT_Look_Right", "BT_Look_Up", "BT_Look_Down"})
        EXPECT_TRUE(shown(open, control)) << control;
    const nlohmann::json closed = Json("closed.json");
    EXPECT_TRUE(looking(closed).empty());
    EXPECT_FALSE(shown(closed, "BT_CameraScreen_Quit"));
    EXPECT_FALSE(shown(closed, "BT_Look_Right"));
    const nlohmann::json edit = Json("edit.json");
    EXPECT_EQ(edit["mode"], "EditMode");
    EXPECT_TRUE(looking(edit).empty()) << "edit mode closes the view";
}

} // namespace engine::testing
