#pragma once
// WindowOptions: how RenderWindow::Create opens the drawing surface.
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Wildmere";
    /// Pixels, >= 1.
    int width = 1280;
    int height = 720;
    /// No window: SDL's offscreen driver (EGL; software rendering without a
    /// GPU), the same renderer drawing into an invisible surface.
    bool headless = false;
    bool resizable = true;
    bool vsync = true;
};

} // namespace engine
