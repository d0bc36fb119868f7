#pragma once
// PointerData: one pointer event of the shared touch manager
// (Marrowick::Tools::TouchEventManager): what happened, where on the screen,
// which finger or mouse button, and the camera ray through that point. The
// hit fields are filled while a press is offered to the object hit.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace Marrowick::Tools {

struct PointerData {
    enum class TypeEvent : std::int32_t {
        Release = 0,
        Drag = 1,
        Stay = 2,
        Press = 3,
        ForcePress = 4,
        Cancel = 5,
    };

    PointerData() = default;
    /// `pos` in screen pixels (origin bottom-left); the ray stays empty.
    PointerData(engine::Vector2 pos, TypeEvent t, std::int32_t id) : type(t), pointerPos(pos), idPointer(id) {}

    TypeEvent type = TypeEvent::Release;
    /// Screen position, pixels, origin bottom-left.
    engine::Vector2 pointerPos{0, 0};
    /// The finger's id for touches; -1, -2, -3 for mouse buttons 0, 1, 2.
    std::int32_t idPointer = -1;
    /// Where the ray met the touched object, and the surface normal there (world).
    engine::Vector3 HitPosition{0, 0, 0};
    engine::Vector3 HitNormal{0, 0, 0};
    /// The main camera's ray through pointerPos (all zero when there is none).
    engine::Ray Ray{{0, 0, 0}, {0, 0, 0}};
};

/// The mouse button's pointer id: -1 - button (button 0..2).
constexpr std::int32_t MousePointerId(int button) { return -1 - button; }

} // namespace Marrowick::Tools
