// wildmere: the game program. For now it runs a scene headless with a fixed
// frame time and prints what happened.
//   wildmere [--scene NAME] [--frames N] [--seed N] [--headless]
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/HeadlessLoop.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequestSystem.h"

namespace {

struct Options {
    std::string scene = "Demo";
    int frames = 240;
    std::uint32_t seed = 1;
};

std::optional<long long> ParseNumber(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Parses the command line; prints the problem and returns nullopt if bad.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") continue; // the only mode so far
        const bool hasValue = i + 1 < argc;
        if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if ((arg == "--frames" || arg == "--seed") && hasValue) {
            auto number = ParseNumber(argv[++i]);
            if (!number || *number < 0 || *number > 0xFFFFFFFFll) {
                std::fprintf(stderr, "wildmere: %s needs a whole number, got '%s'\n", argv[i - 1], argv[i]);
                return std::nullopt;
            }
            if (arg == "--frames") options.frames = static_cast<int>(std::min(*number, 1000000ll));
            else options.seed = static_cast<std::uint32_t>(*number);
        } else {
            std::fprintf(stderr, "wildmere: unknown or incomplete option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

void PrintSummary(const Options& options, const engine::HeadlessLoop& loop) {
    std::printf("Wildmere %s: ran %llu frames (%.2f s) of scene '%s'\n", WM_VERSION,
                static_cast<unsigned long long>(loop.frames()), loop.frames() * loop.frameSeconds(),
                options.scene.c_str());
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        const engine::Vector3 p = root->transform().position();
        const engine::Vector3 e = root->transform().eulerAngles();
        std::printf("  %-12s position (%.2f, %.2f, %.2f) rotation (%.1f, %.1f, %.1f)\n", root->name().c_str(), p.x,
                    p.y, p.z, e.x, e.y, e.z);
    }
    std::printf("  log: %zu messages, %zu warnings, %zu errors\n", engine::Log::Count(engine::LogLevel::Info),
                engine::Log::Count(engine::LogLevel::Warning), engine::Log::Count(engine::LogLevel::Error));
}

} // namespace

int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) return 2;
    engine::Random::InitState(options->seed);
    engine::Engine engine;
    engine::Application::setHeadless(true);
    engine.GetOrAddSystem<engine::InputSystem>();
    engine.GetOrAddSystem<engine::WebRequestSystem>();
    engine::SceneFiles::Install();
    if (!engine::SceneManager::LoadSceneNow(options->scene)) {
        std::fprintf(stderr, "wildmere: cannot open scene '%s'\n", options->scene.c_str());
        return 1;
    }
    engine::HeadlessLoop loop(engine);
    loop.setStopRequested([] { return engine::Application::quitRequested(); });
    loop.Run(options->frames);
    PrintSummary(*options, loop);
    return engine::Log::Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}
