#pragma once
// ProgramOptions: the game program's command line, checked once where it
// enters. The program parses it at start-up and publishes it with
// setCurrent(); later code (the game's start-up, which opens a saved park
// or a template) reads current().
//
//   --headless            no window (offscreen rendering)
//   --scene NAME          start scene
//   --park NAME           open a saved park (refused until level files exist)
//   --template NAME       start a new park from a template (likewise)
//   --data-dir DIR        persistent data folder
//   --size WxH            window or render size, pixels, 1..16384 each
//   --frames N            stop after N frames (0..100000000)
//   --seed N              random seed (0..4294967295)
//   --script FILE         automation script (see AutomationScript.h)
//   --record FILE         write this session's input as a script
//   --screenshot FILE     write a PNG of the last frame
//   --dump-state FILE     write the state as JSON at exit (see StateDump.h)
//   --lang CODE           interface language ("fr", "pt_BR.UTF-8"; refused
//                         until the interface is localised)
//   --data-dir DIR, when given, is created at start (a file there is a bad
//   command line) and its stored settings are read at once, so a damaged
//   settings file is reported before the run.
//   --version             print the program's version
//   --help                print this list
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct ProgramOptions {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kMaxSide = 16384;
    static constexpr std::uint64_t kMaxFrames = 100'000'000;

    bool headless = false;
    std::string scene;        // empty: the program's start scene
    std::string park;         // empty: none
    std::string templateName; // empty: none
    std::string dataDir;      // empty: the default folder
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::optional<std::uint64_t> frames;
    std::uint32_t seed = 1;
    std::string script;
    std::string record;
    std::string screenshot;
    std::string dumpState;
    std::string language; // empty: the system's
    bool help = false;
    bool version = false;

    /// Reads `arguments` (without the program name). On a bad option returns
    /// nullopt and sets `error` to a message naming the option.
    static std::optional<ProgramOptions> Parse(std::span<const std::string_view> arguments, std::string& error);
    /// The option list printed by --help.
    static std::string_view Usage();

    /// The running program's options (defaults until setCurrent).
    static const ProgramOptions& current();
    static void setCurrent(ProgramOptions options);
};

} // namespace engine
