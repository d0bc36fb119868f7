#pragma once
// SdlInputSource: the window system's input, read from SDL's event queue.
//
// - Touch screens: SDL finger events, each finger by its own id, positions
//   turned into drawable pixels. SDL is told not to make mouse events from
//   touches (SDL_HINT_TOUCH_MOUSE_EVENTS = 0) nor touches from the mouse, so
//   a finger is seen once; Input itself lets the left mouse button act as
//   finger 0 on a desktop.
// - Mouse: SDL buttons 1 / 3 / 2 (left, right, middle) are buttons 0 / 1 / 2;
//   motion; the wheel in notches (a "flipped" wheel is turned back).
// - Keys by code: SDL key codes mapped to KeyCode; the Android back key
//   (SDLK_AC_BACK) is Escape. Auto-repeat is dropped; unmapped keys are
//   ignored.
// - Positions are drawable pixels with the origin at the bottom-left (SDL's
//   y runs down; window points are scaled to pixels on high-DPI screens).
// - With Options::desktopGestures (on by default) the wheel and the twist
//   keys ("," anticlockwise, "." clockwise; Q, E and R belong to the game's
//   shortcuts) also make two-finger gestures for
//   code that reads touches, exactly as DesktopGestures.h describes, about
//   the window's centre. The keys are reported as keys as well.
// - The window system's request to close (the window's close button, a
//   termination request) sets quitRequested(); the program ends its loop.
// - Going to the background (the window minimised, a mobile system about to
//   pause the app) sets a pause request that TakePauseRequest() hands over
//   once; the program then tells the engine (Engine::SendApplicationPause).
//
// Usual order: the render window is created (SDL video started) ->
// SdlInputSource source -> inputSystem.setSource(&source) -> frames. Each
// Poll drains SDL's queue. Main thread only.
#include <cstdint>
#include <utility>

#include "engine/input/DesktopGestures.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    struct Options {
        bool desktopGestures = true;
        KeyCode twistAnticlockwiseKey = KeyCode::Comma;  // "<": twist anticlockwise
        KeyCode twistClockwiseKey = KeyCode::Period;     // ">": twist clockwise
    };

    SdlInputSource();
    explicit SdlInputSource(Options options);

    void Poll(InputFrame& next) override;

    bool quitRequested() const { return quitRequested_; }
    /// True once after each time the program went to the background.
    bool TakePauseRequest() { return std::exchange(pauseRequested_, false); }

    /// The engine key for an SDL key code (SDL_Keycode), KeyCode::None for
    /// keys the engine has no code for.
    static KeyCode KeyFromSdl(std::int32_t sdlKeycode);

private:
    Options options_;
    DesktopGestures gestures_;
    bool quitRequested_ = false;
    bool pauseRequested_ = false;
};

} // namespace engine
