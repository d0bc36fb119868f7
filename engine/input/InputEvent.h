#pragma once
// InputEvent: one raw happening reported by an input source (a finger went
// down, a key came up...). Input turns a frame's events into that frame's
// state; sources report events in the order they happened.
//
// Built to carry what a window system reports without loss: touches with the
// system's own finger ids (64-bit) and positions either in pixels or
// normalised to the screen, mouse buttons, motion and wheel, and key changes
// by key code. Sources translate their coordinates so that y points up
// (origin at the bottom-left corner) and report the Android back key as
// KeyCode::Escape.
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/input/ScreenPoint.h"

namespace engine {

enum class InputEventType {
    TouchDown,   // fingerId, position
    TouchMove,   // fingerId, position
    TouchUp,     // fingerId, position
    TouchCancel, // fingerId, position
    MouseDown,   // button, position
    MouseUp,     // button, position
    MouseMove,   // position
    MouseWheel,  // scroll
    KeyDown,     // key (a repeated KeyDown of a held key is ignored)
    KeyUp,       // key
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    /// Touch events: the source's id of the finger, any value, the same from
    /// down to up or cancel. Input numbers fingers itself (see Touch::fingerId).
    std::int64_t fingerId = 0;
    int button = 0;          // mouse button events: 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    /// Touch and mouse events except the wheel: pixels, origin bottom-left;
    /// or, when positionNormalized, fractions 0..1 of the screen's width and
    /// height (origin bottom-left), which Input scales by InputFrame's screen size.
    ScreenPoint position;
    bool positionNormalized = false;
    ScreenPoint scroll;      // wheel: notches; x to the right, y away from the user

    static constexpr InputEvent TouchDown(std::int64_t finger, ScreenPoint at) { return MakeTouch(InputEventType::TouchDown, finger, at); }
    static constexpr InputEvent TouchMove(std::int64_t finger, ScreenPoint at) { return MakeTouch(InputEventType::TouchMove, finger, at); }
    static constexpr InputEvent TouchUp(std::int64_t finger, ScreenPoint at) { return MakeTouch(InputEventType::TouchUp, finger, at); }
    static constexpr InputEvent TouchCancel(std::int64_t finger, ScreenPoint at) { return MakeTouch(InputEventType::TouchCancel, finger, at); }
    static constexpr InputEvent MouseDown(int mouseButton, ScreenPoint at) { return MakeMouse(InputEventType::MouseDown, mouseButton, at); }
    static constexpr InputEvent MouseUp(int mouseButton, ScreenPoint at) { return MakeMouse(InputEventType::MouseUp, mouseButton, at); }
    static constexpr InputEvent MouseMove(ScreenPoint at) { return MakeMouse(InputEventType::MouseMove, 0, at); }
    static constexpr InputEvent MouseWheel(ScreenPoint notches) {
        InputEvent e;
        e.type = InputEventType::MouseWheel;
        e.scroll = notches;
        return e;
    }
    static constexpr InputEvent KeyDown(KeyCode code) { return MakeKey(InputEventType::KeyDown, code); }
    static constexpr InputEvent KeyUp(KeyCode code) { return MakeKey(InputEventType::KeyUp, code); }

private:
    static constexpr InputEvent MakeTouch(InputEventType type, std::int64_t finger, ScreenPoint at) {
        InputEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = at;
        return e;
    }
    static constexpr InputEvent MakeMouse(InputEventType type, int mouseButton, ScreenPoint at) {
        InputEvent e;
        e.type = type;
        e.button = mouseButton;
        e.position = at;
        return e;
    }
    static constexpr InputEvent MakeKey(InputEventType type, KeyCode code) {
        InputEvent e;
        e.type = type;
        e.key = code;
        return e;
    }
};

} // namespace engine
