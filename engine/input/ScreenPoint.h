#pragma once
// ScreenPoint: a position or a movement on the screen, in pixels, origin at the
// bottom-left corner, x to the right, y up. Also carries wheel movement in
// notches (see InputEvent). A plain pair so input stays free of math libraries.

namespace engine {

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(ScreenPoint, ScreenPoint) = default;
    friend constexpr ScreenPoint operator+(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr ScreenPoint operator-(ScreenPoint a, ScreenPoint b) { return {a.x - b.x, a.y - b.y}; }
};

} // namespace engine
