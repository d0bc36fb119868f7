#pragma once
// RenderWindow: an SDL window (or, headless, an offscreen surface) with an
// OpenGL 3.3 core context made current on the main thread.
//
// Usual order: RenderWindow::Create(options) -> renderSystem.UseWindow(std::move(window))
// -> frames (the render system presents) -> the render system frees it.
// Create fails (null, and the reason in Log::Error and `error`) when no
// OpenGL 3.3 core context can be made; the program then exits non-zero.
#include <memory>
#include <string>

#include "engine/render/WindowOptions.h"

namespace engine {

class RenderWindow {
public:
    static std::unique_ptr<RenderWindow> Create(const WindowOptions& options, std::string* error = nullptr);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    /// Drawable size in pixels, as of the last RefreshSize.
    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return headless_; }
    /// Reads the drawable size again (after a resize) and updates Screen.
    void RefreshSize();
    /// Shows the frame drawn on the surface (swaps buffers); on a headless
    /// surface, waits until the frame is drawn instead.
    void Present();
    /// The GL implementation, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
    const std::string& description() const { return description_; }

private:
    struct Native;
    explicit RenderWindow(std::unique_ptr<Native> native, bool headless);

    std::unique_ptr<Native> native_;
    bool headless_;
    int width_ = 0;
    int height_ = 0;
    std::string description_;
};

} // namespace engine
