#pragma once
// Input: the player's input as it stands in the current frame: touches, the
// mouse, keys by code and by name, and named buttons ("Cancel").
//
// Usual order: the frame loop calls BeginFrame(source) first thing each frame;
// everything else reads the state through the static accessors until the next
// BeginFrame. Tests call Reset() to start from nothing. Main thread only.
//
// Frame rules:
// - GetKeyDown / GetMouseButtonDown / GetButtonDown (and the Up forms) are true
//   only in the frame the key or button changed; GetKey and the like while held.
// - A touch reads Began in its first frame, then Moved or Stationary while
//   held, then Ended (lifted) or Canceled in its last frame; it is gone the
//   frame after that. deltaPosition is the movement since the previous frame.
// - Nothing is lost when a poll holds more than one change of one finger, key
//   or mouse button (a quick tap between two frames): the first change shows in
//   this frame and the rest follow, one per frame, in order. Moves of a touch
//   that has just begun update its position and keep it Began.
// - With simulateTouchWithMouse (on by default) the left mouse button also
//   acts as finger 0 while no real finger is on the screen, so every touch
//   feature works on a desktop. A real touch that starts meanwhile cancels the
//   mouse's touch; the button must be pressed again to make a new one.
// - With multiTouchEnabled off only one finger is seen at a time: fingers that
//   go down while another is on the screen are ignored until they lift (one
//   that goes down in the frame the other lifts begins in the next frame).
// - "Cancel" is the escape key, which is also what sources report for the
//   Android back key.
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScreenPoint.h"
#include "engine/input/Touch.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    /// Mouse buttons are numbered 0 (left), 1 (right), 2 (middle).
    static constexpr int kMouseButtonCount = 3;

    /// Ends the previous frame's state and applies what `source` reports for
    /// this frame. A null source reports nothing (held keys and fingers stay).
    static void BeginFrame(InputSource* source);
    /// Back to the start: no touches, keys or buttons; options and the button
    /// table at their defaults; pending changes dropped.
    static void Reset();

    // Touches. Order: real touches in the order they began, then the mouse's.
    static int touchCount();
    /// Touch `index` in 0..touchCount()-1. Any other index logs an error (once
    /// per index and count) and gives an empty Canceled touch with finger -1.
    /// Valid until the next BeginFrame or Reset.
    static const Touch& GetTouch(int index);
    /// All touches of this frame; valid until the next BeginFrame or Reset.
    static std::span<const Touch> touches();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);
    static bool simulateTouchWithMouse();
    static void setSimulateTouchWithMouse(bool enabled);

    // Mouse. `button` in 0..kMouseButtonCount-1; any other logs an error (once
    // per button) and reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Last known pointer position, pixels, origin bottom-left.
    static ScreenPoint mousePosition();
    /// Wheel movement this frame in notches (x to the right, y away from the user).
    static ScreenPoint mouseScrollDelta();

    // Keys. Mouse buttons are keys too (KeyCode::Mouse0..Mouse2).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// By key name (see KeyCode.h). An unknown name reads false and logs a
    /// warning once per name.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// Some key or mouse button is held / went down this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Named buttons: a name bound to keys; a button is held while any of its
    // keys is held. Defined by default: "Cancel" = escape. An undefined name
    // reads false and logs a warning once per name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// Binds `name` to `keys`, replacing an earlier binding of that name.
    static void DefineButton(std::string name, std::vector<KeyCode> keys);
};

} // namespace engine
