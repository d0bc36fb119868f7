#pragma once
// Program: the game program from the command line to the exit code. It
// parses the options (ProgramOptions.h) and the automation script, makes the
// engine with its systems (input, web requests, physics, rendering, sound),
// opens a window (when a display is there and --headless is not given) or
// an offscreen surface, loads the start scene, runs the frames through the
// windowed or the headless loop, and writes the screenshot, the state dump
// and the input recording asked for.
//
// Runs: windowed until the window is closed, Application::Quit() or
// --frames; headless with a fixed frame time of 1/60 s for --frames frames,
// else until the script ends, else kDefaultHeadlessFrames frames with a
// screenshot (kDefaultScreenshot unless --screenshot names one).
//
// SIGTERM and SIGINT end either run at the next frame boundary as `quit`
// does (StopSignals.h): the outputs asked for are still written.
//
// Exit codes: 0 done; 1 the run failed (no OpenGL 3.3 context, no such
// scene, an output that could not be written, or any error logged);
// 2 a bad command line; 3 a script that cannot be read or parsed (nothing
// runs then); 128 + the signal's number (143 SIGTERM, 130 SIGINT) for a run
// a signal stopped, once its outputs are written.
//
// Usual order: main() { return engine::Program::Main(argc, argv, settings); }
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/ProgramOptions.h"
#include "engine/app/ScriptVerbs.h"

namespace engine {

class Program {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadOptions = 2;
    static constexpr int kExitBadScript = 3;
    /// A run stopped by signal n exits with kExitSignalBase + n.
    static constexpr int kExitSignalBase = 128;
    static constexpr std::uint64_t kDefaultHeadlessFrames = 120;
    static constexpr const char* kDefaultScreenshot = "build/last-run.png";

    /// What the game sets for its program.
    struct Settings {
        /// The scene started without --scene.
        std::string startScene;
        std::string windowTitle = "Wildmere";
        /// Called once the engine's systems exist, before the start scene
        /// loads (the game adds its state-dump sections and scene checks).
        std::function<void()> install;
        /// Commands the program adds to automation scripts (ScriptVerbs.h).
        std::vector<ScriptVerbs::Verb> verbs;
    };

    /// Parses `argv` and runs; returns the exit code.
    static int Main(int argc, char** argv, const Settings& settings);
    /// Runs with parsed options; returns the exit code.
    static int Run(const ProgramOptions& options, const Settings& settings);
};

} // namespace engine
