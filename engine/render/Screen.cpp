/*
 * Holds one surface size and DPI for the whole process, starting at 1280 x 720 before any window
 * reports its own.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 96.0f;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetResolution(int width, int height) {
    gWidth = std::clamp(width, 1, 16384);
    gHeight = std::clamp(height, 1, 16384);
}

float Screen::dpi() { return gDpi; }
void Screen::setDpi(float dpi) { gDpi = dpi; }

} // namespace engine
