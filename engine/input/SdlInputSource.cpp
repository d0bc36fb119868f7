/*
 * Drains SDL's event queue once per Poll and appends the engine's own events to the frame in the
 * order SDL delivered them. Pointer events pass through the Translate helpers, which turn
 * positions into bottom-left drawable pixels by way of PixelsOf and drop an event when no window
 * can be measured. Key events are looked up by KeyFromSdl. Wheel turns and twist key presses also
 * feed gestures_, which is polled after the queue is empty, so its events follow the real ones.
 * Quit and pause requests become flags on the source rather than events.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

// Keys whose SDL codes are not their ASCII characters.
constexpr KeyPair kKeyTable[] = {
    {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_1, KeyCode::Keypad1}, {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3}, {SDLK_KP_4, KeyCode::Keypad4}, {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6}, {SDLK_KP_7, KeyCode::Keypad7}, {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1}, {SDLK_F2, KeyCode::F2}, {SDLK_F3, KeyCode::F3}, {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5}, {SDLK_F6, KeyCode::F6}, {SDLK_F7, KeyCode::F7}, {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9}, {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
    {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_AC_BACK, KeyCode::Escape}, // the Android back key
};

/// How window points map to drawable pixels (they differ on high-DPI screens).
struct WindowPixels {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int width = 0;  // drawable pixels
    int height = 0; // drawable pixels
};

// Tries the event's own window, then the one with the current GL context, then the one under the
// mouse. Id 0 skips the first lookup, which is how Poll asks for a window without having an event.
// An empty result makes callers drop the position.
std::optional<WindowPixels> PixelsOf(Uint32 windowId) {
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GL_GetCurrentWindow();
    if (!window) window = SDL_GetMouseFocus();
    if (!window) return std::nullopt;
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
    // Must come before the divisions below, since a window without a size would divide by zero.
    if (pointsW <= 0 || pointsH <= 0) return std::nullopt;
    // Without a drawable size, points count as pixels and both scales become 1.
    if (pixelsW <= 0 || pixelsH <= 0) {
        pixelsW = pointsW;
        pixelsH = pointsH;
    }
    // An 800x600 point window with a 1600x1200 drawable gives scales of 2 and 2.
    return WindowPixels{static_cast<float>(pixelsW) / static_cast<float>(pointsW),
                        static_cast<float>(pixelsH) / static_cast<float>(pointsH), pixelsW, pixelsH};
}

/// A window point (y down) as drawable pixels with the origin bottom-left.
std::optional<ScreenPoint> FromWindowPoint(Uint32 windowId, float x, float y) {
    const auto w = PixelsOf(windowId);
    if (!w) return std::nullopt;
    // The flip needs the height in pixels, so y is scaled first: at scale 2 and height 1200, point
    // (100, 50) becomes (200, 1100).
    return ScreenPoint{x * w->scaleX, static_cast<float>(w->height) - y * w->scaleY};
}

/// A touch position (0..1 of the window, y down) as drawable pixels, origin bottom-left.
std::optional<ScreenPoint> FromTouch(Uint32 windowId, float x, float y) {
    const auto w = PixelsOf(windowId);
    if (!w) return std::nullopt;
    // Touch positions are fractions of the window, so the drawable size is applied directly and
    // the scales are not used: (0.25, 0.25) on 1600x1200 becomes (400, 900).
    return ScreenPoint{x * static_cast<float>(w->width), (1.0f - y) * static_cast<float>(w->height)};
}

/// SDL buttons 1 (left), 3 (right), 2 (middle) as 0, 1, 2; -1 for others.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

void TranslateFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return; // the mouse pretending to be a finger
    const auto at = FromTouch(e.windowID, e.x, e.y);
    if (!at) return;
    const auto finger = static_cast<std::int64_t>(e.fingerId);
    // Poll passes just the three finger event types, so the last branch means a lift; another type
    // routed here would be reported as one too.
    if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::TouchDown(finger, *at));
    else if (e.type == SDL_FINGERMOTION) out.push_back(InputEvent::TouchMove(finger, *at));
    else out.push_back(InputEvent::TouchUp(finger, *at));
}

void TranslateButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out) {
    const int button = ButtonFromSdl(e.button);
    const auto at = FromWindowPoint(e.windowID, static_cast<float>(e.x), static_cast<float>(e.y));
    // SDL_TOUCH_MOUSEID marks mouse events SDL made from a touch. The finger event already reports
    // that touch, so passing these on would count it twice.
    if (e.which == SDL_TOUCH_MOUSEID || button < 0 || !at) return;
    out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, *at)
                                                : InputEvent::MouseUp(button, *at));
}

void TranslateMotion(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out) {
    const auto at = FromWindowPoint(e.windowID, static_cast<float>(e.x), static_cast<float>(e.y));
    if (e.which == SDL_TOUCH_MOUSEID || !at) return;
    out.push_back(InputEvent::MouseMove(*at));
}

} // namespace

SdlInputSource::SdlInputSource() : SdlInputSource(Options{}) {}

SdlInputSource::SdlInputSource(Options options) : options_(options) {
    // A touch is reported once, as a touch; the back key reaches the game.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

KeyCode SdlInputSource::KeyFromSdl(std::int32_t sdlKeycode) {
    // Below 128 SDL's codes are the keys' ASCII characters, as the engine's are.
    if (sdlKeycode > 0 && sdlKeycode < 128 && !KeyName(static_cast<KeyCode>(sdlKeycode)).empty()) {
        // A code reaches this cast only if KeyName knows it, for example 97 for the A key. Unnamed
        // codes fall through to the table and may end as None.
        return static_cast<KeyCode>(sdlKeycode);
    }
    // Table codes carry SDL's scancode bit and so lie far above 127; they cannot clash with the
    // ASCII range handled above.
    for (const KeyPair& pair : kKeyTable) {
        if (pair.sdl == sdlKeycode) return pair.key;
    }
    return KeyCode::None;
}

void SdlInputSource::Poll(InputFrame& next) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
        // Nothing in this class clears the flag again, so a quit request stays visible however
        // late the program checks it.
        case SDL_APP_TERMINATING: quitRequested_ = true; break;
        // Stays set until TakePauseRequest collects it; several causes before then merge into one
        // request.
        case SDL_APP_WILLENTERBACKGROUND: pauseRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) pauseRequested_ = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(e.tfinger, next.events); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: TranslateButton(e.button, next.events); break;
        case SDL_MOUSEMOTION: TranslateMotion(e.motion, next.events); break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports reversed signs, so -1 restores them: a preciseY of -1
            // becomes 1 notch.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const ScreenPoint notches{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            next.events.push_back(InputEvent::MouseWheel(notches));
            // Sideways scrolling is reported in the wheel event but makes no gesture.
            if (options_.desktopGestures) gestures_.AddWheel(notches.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            // Leaves the switch, not the loop. Dropping repeats here also keeps a held twist key
            // from adding a step for each repeat.
            if (key == KeyCode::None || e.key.repeat != 0) break;
            const bool down = e.type == SDL_KEYDOWN;
            next.events.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            // Releases stop here, so one press and release adds a single twist step. If both
            // options name the same key, anticlockwise wins.
            if (!options_.desktopGestures || !down) break;
            if (key == options_.twistAnticlockwiseKey) gestures_.Add(DesktopGestures::Step::TwistAnticlockwise);
            else if (key == options_.twistClockwiseKey) gestures_.Add(DesktopGestures::Step::TwistClockwise);
            break;
        }
        default: break;
        }
    }
    if (!gestures_.busy()) return;
    // With no measurable window there is no centre to gesture about, so gestures_ is not advanced
    // in this Poll.
    if (const auto window = PixelsOf(0)) {
        // The centre is in the same pixel space as real touches, for example (800, 600) on a
        // 1600x1200 drawable.
        gestures_.Poll({static_cast<float>(window->width) * 0.5f, static_cast<float>(window->height) * 0.5f},
                       next.events);
    }
}

} // namespace engine
