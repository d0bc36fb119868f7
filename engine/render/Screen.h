#pragma once
// Screen: the size of the drawing surface in pixels — the window's, the
// offscreen surface's in headless runs, or the one tests set.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// Sets the size (the window does this; tests call it with no window).
    /// Sides are clamped to 1..16384.
    static void SetResolution(int width, int height);
    /// Default 96.
    static float dpi();
    static void setDpi(float dpi);
};

} // namespace engine
