/*
 * Runs the program from command line to exit code. Program::Main parses the options and answers
 * help and version; Program::Run loads the script and sets the global state. A Session then adds
 * the engine's systems, opens the render surface, loads the start scene, connects input, steps the
 * frames and writes the requested files. The hook set by ConfigureRunner lets the AutomationPort
 * run its commands in each frame, and StopRequested gathers the reasons to end the run.
 */
#include "engine/app/Program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/app/AutomationPort.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputSourceChain.h"
#include "engine/app/StateDump.h"
#include "engine/app/StopSignals.h"
#include "engine/app/UiAutomation.h"
#include "engine/app/WindowedLoop.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/app/web/BrowserLoop.h"
#endif

namespace engine {
namespace {

// A variable set to an empty string counts as not set.
bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Decides the fallback to headless: with neither an X11 nor a Wayland display variable, the
// session runs without a window even if the options did not ask for that.
bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#else
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
#endif
}

/// Writes a file the run was asked for, making its folder first.
bool WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent folder and skips the creation. Otherwise the write is tried
    // only after CreateDirectory succeeds.
    if ((folder.empty() || Files::CreateDirectory(folder)) && Files::WriteAtomic(path, bytes)) return true;
    error = "cannot write '" + path.string() + "'";
    return false;
}

bool WriteText(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return WriteOutput(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

bool WriteScreenshot(const std::string& file, std::string& error) {
    const std::optional<PngImage> image = RenderSystem::Get().CaptureScreen();
    if (!image) {
        error = "no frame to capture (nothing is drawn on this device)";
        return false;
    }
    return WriteOutput(file, Png::Encode(*image), error);
}

bool WriteDump(const std::string& file, std::string& error) {
    return WriteText(file, StateDump::Build().dump(2) + "\n", error);
}

bool WriteLog(const std::string& file, std::string& error) {
    std::string text;
    for (const LogEntry& entry : Log::entries()) {
        text += "[" + std::string(Log::LevelName(entry.level)) + "] " + entry.message + "\n";
    }
    return WriteText(file, text, error);
}

std::optional<ScreenPoint> BoardToScreen(float x, float z, std::string& error) {
    const Camera* camera = Camera::main();
    if (!camera) {
        error = "touch-world needs a main camera (an enabled camera tagged MainCamera)";
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint({x, 0.0f, z});
    // A point behind the camera can still project to some pixel, so the depth in z has to be
    // checked before x and y are used. Zero is refused as well.
    if (screen.z <= 0.0f) {
        error = "board position (" + std::to_string(x) + ", " + std::to_string(z) + ") is behind the main camera";
        return std::nullopt;
    }
    return ScreenPoint{screen.x, screen.y};
}

AutomationPort::Actions PortActions() {
    AutomationPort::Actions actions;
    actions.screenshot = WriteScreenshot;
    actions.dump = WriteDump;
    actions.log = WriteLog;
    actions.click = UiAutomation::Click;
    actions.worldToScreen = BoardToScreen;
    // StopRequested looks for this through Application::quitRequested(), so the run ends by the
    // normal path and Finish still writes the outputs.
    actions.quit = [] { Application::Quit(); };
    return actions;
}

// Goes straight to stderr and not through Log, so it adds nothing to the error count that Finish
// tests.
void PrintFailure(const std::string& message) { std::fprintf(stderr, "wildmere: %s\n", message.c_str()); }

// One run of the program. Input sources are declared before the engine so
// they outlive the input system that polls them. It keeps its own copies of
// the options and settings: in the browser it outlives main().
class Session {
public:
    Session(ProgramOptions options, Program::Settings settings, std::optional<std::vector<ScriptCommand>> script);
    int Run();
#ifdef __EMSCRIPTEN__
    /// Starts the frames on the browser's animation frames and returns;
    /// the page's exit handler gets the exit code once the run ends.
    void RunInBrowser();
#endif

private:
    bool Start();
    int Finish();
    void ConfigureRunner(FrameRunner& runner);
    void AddSystems();
    bool StartRendering();
    bool LoadStartScene();
    void ConnectInput();
    std::optional<std::uint64_t> FrameLimit() const;
    bool StopRequested() const;
    void RunFrames();
    bool WriteOutputs();
    void PrintSummary() const;

    const ProgramOptions options_;
    const Program::Settings settings_;
    // Computed from options_, so it has to stay declared after it: members are built in
    // declaration order, whatever the initialiser list says. screenshot_ depends on options_ in
    // the same way.
    const bool headless_;
    std::string screenshot_;
    std::optional<SdlInputSource> live_;
    std::optional<AutomationPort> port_;
    InputSourceChain chain_;
    std::optional<InputRecorder> recorder_;
    Engine engine_;
    std::string renderer_;
    std::uint64_t frames_ = 0;
    std::vector<std::string> unwritten_; // outputs asked for that failed
};

Session::Session(ProgramOptions options, Program::Settings settings, std::optional<std::vector<ScriptCommand>> script)
    : options_(std::move(options)), settings_(std::move(settings)), headless_(options_.headless || !DisplayAvailable()),
      screenshot_(options_.screenshot) {
    // Moving out of *script leaves the optional itself engaged, so the test of script on the next
    // line still tells whether one was given.
    if (script) port_.emplace(std::move(*script), PortActions());
    if (headless_ && !options_.frames && !script && screenshot_.empty()) screenshot_ = Program::kDefaultScreenshot;
}

bool Session::StartRendering() {
    WindowOptions window;
    window.title = settings_.windowTitle;
    window.width = options_.width;
    window.height = options_.height;
    window.headless = headless_;
    std::string error;
    std::unique_ptr<RenderWindow> surface = RenderWindow::Create(window, &error);
    if (!surface) {
        PrintFailure(error + (headless_ ? "" : " (try --headless)"));
        return false;
    }
    // Read before surface is moved away below, after which the pointer is null.
    renderer_ = surface->description();
    engine_.GetOrAddSystem<RenderSystem>().UseWindow(std::move(surface));
    return true;
}

bool Session::LoadStartScene() {
    const std::string& scene = options_.scene.empty() ? settings_.startScene : options_.scene;
    SceneFiles::Install();
    if (SceneManager::LoadSceneNow(scene)) return true;
    const std::filesystem::path folder = SceneFiles::folder();
    std::error_code error;
    // Tells a missing scene file from a missing scenes folder. The error_code overload of
    // is_directory returns false when the lookup fails, where the other overload would throw.
    PrintFailure("cannot open scene '" + scene + "': " +
                 (std::filesystem::is_directory(folder, error)
                      ? "no file '" + (folder / (scene + ".json")).string() + "'"
                      : "the scenes folder '" + folder.string() + "' is missing (are the assets installed?)"));
    return false;
}

void Session::ConnectInput() {
    // The live source drains the window's events even while a script plays,
    // so the window stays responsive and can be closed.
    if (!headless_) chain_.Add(live_.emplace());
    if (port_) chain_.Add(port_->input());
    InputSource* source = &chain_;
    if (!options_.record.empty()) {
        // Recorded positions are in pixels, so a replay needs the same screen size. The header
        // carries it: a screen of 800 by 600 gives '--size 800x600'.
        const std::string header = "wildmere input recording at " + std::to_string(Screen::width()) + "x" +
                                   std::to_string(Screen::height()) + " pixels; replay with --script FILE --size " +
                                   std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
        // Wraps the whole chain, so scripted input is recorded along with live input. recorder_
        // exists only when a file was named, and WriteOutputs relies on that.
        source = &recorder_.emplace(chain_, header);
    }
    engine_.GetOrAddSystem<InputSystem>().setSource(source);
}

// An explicit frame count wins. Without one, only a headless run with no script gets the default;
// a window has no limit, and a headless script runs until it is finished.
std::optional<std::uint64_t> Session::FrameLimit() const {
    if (options_.frames) return options_.frames;
    if (headless_ && !port_) return Program::kDefaultHeadlessFrames;
    return std::nullopt;
}

// For a headless script holding only 'wait 3', finished() turns true in the fourth BeginFrame, as
// the count goes 3, 2, 1, 0. An empty script is finished before the first frame.
bool Session::StopRequested() const {
    if (Application::quitRequested() || (live_ && live_->quitRequested()) || StopSignals::received()) return true;
    // A headless script without a frame count lasts as long as the script.
    return headless_ && port_ && !options_.frames && port_->finished();
}

// Both callbacks hold this session's address, so the runner must not be used after the session is
// gone. RunFrames keeps its loops local for that; in the browser, session and loop are both left
// undeleted.
void Session::ConfigureRunner(FrameRunner& runner) {
    runner.setBeforeFrame([this] {
        if (live_ && live_->TakePauseRequest()) engine_.SendApplicationPause();
        if (port_) port_->BeginFrame();
    });
    runner.setStopRequested([this] { return StopRequested(); });
}

void Session::RunFrames() {
    const std::optional<std::uint64_t> limit = FrameLimit();
    if (headless_) {
        HeadlessLoop loop(engine_);
        ConfigureRunner(loop.runner());
        // Without a limit, a headless script is still capped at kMaxFrames; StopRequested ends it
        // earlier once the port is finished.
        loop.Run(static_cast<int>(limit.value_or(ProgramOptions::kMaxFrames)));
        frames_ = loop.frames();
    } else {
        WindowedLoop loop(engine_);
        ConfigureRunner(loop.runner());
        loop.Run(limit);
        frames_ = loop.frames();
    }
}

// Tries each requested file even if an earlier one failed; a single failure is enough for a false
// result.
bool Session::WriteOutputs() {
    std::string error;
    // The written argument is evaluated before the body runs, so error already holds the reason
    // when it is printed here.
    auto check = [&](const std::string& file, bool written) {
        if (written) return;
        PrintFailure(error);
        unwritten_.push_back(file);
    };
    if (!screenshot_.empty()) {
        // A run of no frames has drawn nothing: the picture would be blank.
        if (frames_ == 0) error = "no screenshot: no frame was drawn";
        // The frame test comes first, so with no frames WriteScreenshot is not called and the
        // message set above survives.
        check(screenshot_, frames_ > 0 && WriteScreenshot(screenshot_, error));
    }
    if (!options_.dumpState.empty()) check(options_.dumpState, WriteDump(options_.dumpState, error));
    if (recorder_) check(options_.record, WriteText(options_.record, recorder_->Script(), error));
    return unwritten_.empty();
}

void Session::PrintSummary() const {
    std::printf("Wildmere %s: ran %llu frames (%.2f s of game time) of scene '%s' %s on %s\n",
                std::string(Application::version()).c_str(), static_cast<unsigned long long>(frames_),
                static_cast<double>(Time::time()), SceneManager::GetActiveScene().name().c_str(),
                headless_ ? "headless" : "in a window", renderer_.c_str());
    if (StopSignals::received()) std::printf("  stopped by signal %d\n", StopSignals::received());
    auto where = [this](const char* what, const std::string& file) {
        if (file.empty()) return;
        const bool written = std::find(unwritten_.begin(), unwritten_.end(), file) == unwritten_.end();
        std::printf("  %s: %s%s\n", what, std::filesystem::absolute(file).string().c_str(),
                    written ? "" : " (not written)");
    };
    where("screenshot", screenshot_);
    where("state dump", options_.dumpState);
    where("input recording", options_.record);
    std::printf("  log: %zu messages, %zu warnings, %zu errors\n", Log::Count(LogLevel::Info),
                Log::Count(LogLevel::Warning), Log::Count(LogLevel::Error));
}

void Session::AddSystems() {
    Application::setHeadless(headless_);
    engine_.GetOrAddSystem<InputSystem>();
    engine_.GetOrAddSystem<WebRequestSystem>();
    engine_.GetOrAddSystem<PhysicsSystem>();
    AudioSystem& audio = engine_.GetOrAddSystem<AudioSystem>();
    // A windowed run opens the audio device unless WM_AUDIO has a non-empty value; a headless run
    // leaves it closed.
    if (!headless_ && !EnvironmentSet("WM_AUDIO")) audio.Open({AudioSystem::Backend::Device});
    // Cleared before install runs below, so sections added there are kept.
    StateDump::ClearSections();
    StateDump::AddSection("ui", UiAutomation::ButtonsSection);
    if (settings_.install) settings_.install();
}

bool Session::Start() {
    AddSystems();
    if (!StartRendering() || !LoadStartScene()) return false;
    ConnectInput();
    return true;
}

int Session::Finish() {
    // Has to come before PrintSummary, which reads unwritten_ to mark the files that failed.
    const bool written = WriteOutputs();
    PrintSummary();
    // A stop signal outranks failed outputs and logged errors: signal 15 gives kExitSignalBase +
    // 15.
    if (StopSignals::received()) return Program::kExitSignalBase + StopSignals::received();
    // A logged error fails the run even when the files were written. Script commands that fail at
    // run time count here too, since AutomationPort::Fail logs them as errors.
    return written && Log::Count(LogLevel::Error) == 0 ? Program::kExitOk : Program::kExitFailed;
}

int Session::Run() {
    if (!Start()) return Program::kExitFailed;
    // A named local, so it lives until Finish has returned; a temporary would be destroyed before
    // the first frame.
    const StopSignals signals;
    RunFrames();
    return Finish();
}

#ifdef __EMSCRIPTEN__
void Session::RunInBrowser() {
    if (!Start()) {
        // Program::Run returns kExitOk in the browser whatever happens here, so the real exit code
        // has to leave through emscripten_force_exit.
        emscripten_force_exit(Program::kExitFailed);
        return;
    }
    // Static because the frames run after this function has returned. The completion callback can
    // name loop without capturing it for the same reason.
    static BrowserLoop* loop = new BrowserLoop(engine_);
    ConfigureRunner(loop->runner());
    // A script plays frame by frame as it does headless, so its pictures match.
    if (port_) loop->setFixedFrameSeconds(HeadlessLoop::kDefaultFrameSeconds);
    loop->Start(FrameLimit(), [this] {
        frames_ = loop->frames();
        emscripten_force_exit(Finish());
    });
}
#endif

/// The parsed script, or nullopt after printing why it cannot be used.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& file) {
    // Checked before reading: a device or a pipe may never end, and the whole
    // file is held in memory.
    std::error_code error;
    // The exists() test keeps a missing file out of this message; it falls through to the read
    // below, which reports it.
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
        PrintFailure("the script '" + file + "' is not a regular file");
        return std::nullopt;
    }
    // On failure file_size returns the largest uintmax_t, which passes the comparison. Testing
    // !error second keeps that from being reported as a file that is too large.
    if (std::filesystem::file_size(file, error) > AutomationScript::kMaxScriptBytes && !error) {
        PrintFailure("the script '" + file + "' is larger than " +
                     std::to_string(AutomationScript::kMaxScriptBytes / (1024 * 1024)) + " MB");
        return std::nullopt;
    }
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        PrintFailure("cannot read the script '" + file + "'");
        return std::nullopt;
    }
    AutomationScript::Result parsed = AutomationScript::Parse(*text);
    if (!parsed.ok()) {
        PrintFailure(file + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.commands);
}

} // namespace

int Program::Main(int argc, char** argv, const Settings& settings) {
    // Skips the program name. The min keeps the range valid when argc is 0, giving an empty list.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    std::string error;
    const std::optional<ProgramOptions> options = ProgramOptions::Parse(arguments, error);
    if (!options) {
        PrintFailure(error);
        return kExitBadOptions;
    }
    if (options->help) {
        std::fputs(ProgramOptions::Usage().data(), stdout);
        return kExitOk;
    }
    if (options->version) {
        std::printf("wildmere %s\n", std::string(Application::version()).c_str());
        return kExitOk;
    }
    return Run(*options, settings);
}

int Program::Run(const ProgramOptions& options, const Settings& settings) {
    // The script is checked before anything starts, knowing the program's verbs.
    ScriptVerbs::Set(settings.verbs);
    std::optional<std::vector<ScriptCommand>> script;
    if (!options.script.empty()) {
        script = LoadScript(options.script);
        if (!script) return kExitBadScript;
    }
    if (!options.dataDir.empty()) {
        Application::setPersistentDataPath(options.dataDir);
        if (!Files::CreateDirectory(options.dataDir)) {
            PrintFailure("--data-dir: cannot use '" + options.dataDir + "' as the data folder");
            return kExitBadOptions;
        }
    }
    // Read now, so damaged stored settings are reported before the run.
    StoredSettings::Reload();
    StoredSettings::HasKey("");
    Log::setStderrMinimum(LogLevel::Warning);
    ProgramOptions::setCurrent(options);
    // Seeded before the session loads the start scene, so random values drawn during loading
    // follow from the seed as well.
    Random::InitState(options.seed);
    if (!options.language.empty()) Application::setLanguageOverride(options.language);
#ifdef __EMSCRIPTEN__
    // The browser runs the frames after main() returns: the session lives
    // on the heap for the page's lifetime.
    static Session* session = new Session(options, settings, std::move(script));
    session->RunInBrowser();
    return kExitOk;
#else
    Session session(options, settings, std::move(script));
    return session.Run();
#endif
}

} // namespace engine
