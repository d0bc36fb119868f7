#pragma once

namespace engine {

/// How a canvas maps canvas units to screen pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,   // one unit is scaleFactor pixels
    ScaleWithScreenSize, // the reference resolution fills the screen (see Canvas)
};

} // namespace engine
