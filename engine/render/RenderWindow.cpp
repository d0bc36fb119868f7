#include "engine/render/RenderWindow.h"

#include <SDL.h>

#include "engine/render/GlApi.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/DriverAllocationScope.h"
#include "engine/render/Screen.h"

namespace engine {

struct RenderWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {
constexpr const char* kOffscreenDriver = "offscreen";

// Headless runs need SDL's offscreen driver; a video system already started
// with another driver is restarted (SDL counts subsystem starts).
bool StartVideo(bool headless, std::string& reason) {
    if (headless) {
        const char* current = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
        if (current && std::strcmp(current, kOffscreenDriver) != 0) {
            reason = std::string("video already started with the '") + current + "' driver";
            return false;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // With no display server to reach, SDL falls back to a driver that shows
    // nothing: a window asked for must be seen, so that is a failure.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!headless && (driver == kOffscreenDriver || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        reason = "no display to show a window on (SDL fell back to its '" + driver +
                 "' driver; does DISPLAY name a running server?)";
        return false;
    }
    return true;
}

// OpenGL 3.3 core on the desktop; OpenGL ES 3.0 (WebGL 2) in the browser.
void RequestCoreContext() {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
} // namespace

std::unique_ptr<RenderWindow> RenderWindow::Create(const WindowOptions& options, std::string* error) {
    DriverAllocationScope driverStartUp;
    std::string reason;
    auto fail = [&](const std::string& why) -> std::unique_ptr<RenderWindow> {
        std::string message = "Cannot create an OpenGL 3.3 core context: " + why;
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    if (!StartVideo(options.headless, reason)) return fail(reason);
    auto native = std::make_unique<Native>();
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!native->window) return fail(std::string("window: ") + SDL_GetError());
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) return fail(std::string("context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(native->window, native->context) != 0) return fail(SDL_GetError());
#ifndef __EMSCRIPTEN__ // a browser without WebGL 2 has failed to make the context already
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        return fail("the driver offers only version " + std::to_string(epoxy_gl_version()));
    }
#endif
    SDL_GL_SetSwapInterval(options.vsync && !options.headless ? 1 : 0);

    std::unique_ptr<RenderWindow> window(new RenderWindow(std::move(native), options.headless));
    window->description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " +
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->RefreshSize();
    return window;
}

RenderWindow::RenderWindow(std::unique_ptr<Native> native, bool headless)
    : native_(std::move(native)), headless_(headless) {}

RenderWindow::~RenderWindow() = default;

void RenderWindow::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(native_->window, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Screen::SetResolution(width_, height_);
}

// Nothing paces a headless surface (no swap waits for the display), so the
// frame is finished here; otherwise the driver queues frame after frame.
void RenderWindow::Present() {
    if (headless_) glFinish();
    else SDL_GL_SwapWindow(native_->window);
}

} // namespace engine
