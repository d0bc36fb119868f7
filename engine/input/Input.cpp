#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

using KeyBits = std::bitset<kKeyCodeCount>;

struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
};

std::vector<ButtonBinding> DefaultButtons() { return {{"Cancel", {KeyCode::Escape}}}; }

// A finger from touch events, matched to later events by the source's id.
struct RealTouch {
    std::int64_t sourceId = 0;
    Touch touch;
};

struct InputState {
    std::vector<RealTouch> realTouches; // in order of touch-down
    std::optional<Touch> mouseTouch;    // the left button acting as finger 0
    ScreenPoint leftReleasePosition;    // where the left button last came up
    std::vector<Touch> visible;         // what touches() shows: realTouches, then mouseTouch
    KeyBits held;
    KeyBits down; // went down this frame
    KeyBits up;   // came up this frame
    ScreenPoint mousePosition;
    ScreenPoint scrollDelta;
    bool multiTouchEnabled = true;
    bool simulateTouchWithMouse = true;
    std::vector<ButtonBinding> buttons = DefaultButtons();
    std::vector<InputEvent> deferred; // events held back for the next frame, in order
    std::vector<InputEvent> carried;  // last frame's deferred events while they are applied
    InputFrame polled;
    std::set<std::string, std::less<>> reported;
};

InputState& state() {
    static InputState s;
    return s;
}

// Misuse and odd sources tend to repeat every frame; one line each is enough.
void ReportOnce(InputState& s, LogLevel level, std::string message) {
    if (s.reported.insert(message).second) Log::Write(level, message);
}

void WarnOnce(InputState& s, std::string message) { ReportOnce(s, LogLevel::Warning, std::move(message)); }

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

bool InKeyRange(int code) { return code > 0 && code < kKeyCodeCount; }

bool Test(const KeyBits& bits, KeyCode key) {
    const int code = static_cast<int>(key);
    return InKeyRange(code) && bits.test(static_cast<std::size_t>(code));
}

KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

bool IsMouseButton(int button) { return button >= 0 && button < Input::kMouseButtonCount; }

bool AllOver(const std::vector<RealTouch>& touches) {
    return std::all_of(touches.begin(), touches.end(), [](const RealTouch& t) { return IsOver(t.touch.phase); });
}

bool FingerInUse(const InputState& s, int finger) {
    if (s.mouseTouch && s.mouseTouch->fingerId == finger) return true;
    return std::any_of(s.realTouches.begin(), s.realTouches.end(),
                       [&](const RealTouch& t) { return t.touch.fingerId == finger; });
}

// Touches that ended this frame still hold their number until the next one.
int LowestFreeFinger(const InputState& s) {
    int finger = 0;
    while (FingerInUse(s, finger)) ++finger;
    return finger;
}

// Events of one channel (one finger, one key, the mouse) must apply in order,
// so once one of them waits for the next frame, the later ones wait too. The
// mouse is one channel because its button events carry positions.
enum class Channel { None, Touch, Mouse, Key };

Channel ChannelOf(InputEventType type) {
    switch (type) {
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: return Channel::Touch;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove: return Channel::Mouse;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: return Channel::Key;
    case InputEventType::MouseWheel: return Channel::None;
    }
    return Channel::None;
}

bool SameChannel(const InputEvent& a, const InputEvent& b) {
    const Channel channel = ChannelOf(a.type);
    if (channel != ChannelOf(b.type)) return false;
    switch (channel) {
    case Channel::Touch: return a.fingerId == b.fingerId;
    case Channel::Key: return a.key == b.key;
    case Channel::Mouse: return true;
    case Channel::None: return false;
    }
    return false;
}

bool IsHeldBack(const InputState& s, const InputEvent& e) {
    return std::any_of(s.deferred.begin(), s.deferred.end(), [&](const InputEvent& d) { return SameChannel(d, e); });
}

Touch* FindTouch(InputState& s, std::int64_t sourceId) {
    auto it = std::find_if(s.realTouches.begin(), s.realTouches.end(),
                           [&](const RealTouch& t) { return t.sourceId == sourceId; });
    return it == s.realTouches.end() ? nullptr : &it->touch;
}

// A touch keeps Began for its whole first frame so its start is never missed.
void MoveTouch(Touch& t, ScreenPoint to) {
    if (t.phase == TouchPhase::Began) {
        t.position = to;
        return;
    }
    if (to == t.position) return;
    t.deltaPosition = t.deltaPosition + (to - t.position);
    t.position = to;
    t.phase = TouchPhase::Moved;
}

// Each Apply* returns false when the event has to wait for the next frame.
bool ApplyTouchDown(InputState& s, const InputEvent& e) {
    if (Touch* t = FindTouch(s, e.fingerId)) {
        if (IsOver(t->phase)) return false;
        MoveTouch(*t, e.position); // a repeated down of a held finger only moves it
        return true;
    }
    if (!s.multiTouchEnabled && !s.realTouches.empty()) {
        // The only finger lifting this frame frees the screen for the next one.
        return !AllOver(s.realTouches);
    }
    RealTouch added;
    added.sourceId = e.fingerId;
    added.touch.fingerId = LowestFreeFinger(s);
    added.touch.phase = TouchPhase::Began;
    added.touch.position = e.position;
    s.realTouches.push_back(added);
    return true;
}

bool ApplyTouchMove(InputState& s, const InputEvent& e) {
    Touch* t = FindTouch(s, e.fingerId);
    if (t == nullptr) return true; // a finger never seen down, or one ignored
    if (IsOver(t->phase)) return false;
    MoveTouch(*t, e.position);
    return true;
}

bool ApplyTouchEnd(InputState& s, const InputEvent& e, TouchPhase phase) {
    Touch* t = FindTouch(s, e.fingerId);
    if (t == nullptr) return true;
    if (t->phase == TouchPhase::Began || IsOver(t->phase)) return false;
    t->deltaPosition = t->deltaPosition + (e.position - t->position);
    t->position = e.position;
    t->phase = phase;
    return true;
}

// A press and its release never land in one frame, so Down and Up each get a frame.
bool ApplyKeyChange(InputState& s, KeyCode key, bool pressed) {
    const auto bit = static_cast<std::size_t>(key);
    if (pressed) {
        if (s.held.test(bit)) return true; // auto-repeat
        if (s.up.test(bit)) return false;
        s.held.set(bit);
        s.down.set(bit);
    } else {
        if (!s.held.test(bit)) return true;
        if (s.down.test(bit)) return false;
        s.held.reset(bit);
        s.up.set(bit);
    }
    return true;
}

bool ApplyKey(InputState& s, const InputEvent& e) {
    if (!InKeyRange(static_cast<int>(e.key))) {
        WarnOnce(s, "Input: ignored events of key code " + std::to_string(static_cast<int>(e.key)));
        return true;
    }
    return ApplyKeyChange(s, e.key, e.type == InputEventType::KeyDown);
}

bool ApplyMouseButton(InputState& s, const InputEvent& e) {
    if (!IsMouseButton(e.button)) {
        WarnOnce(s, "Input: ignored events of mouse button " + std::to_string(e.button));
        return true;
    }
    const bool pressed = e.type == InputEventType::MouseDown;
    if (!ApplyKeyChange(s, MouseKey(e.button), pressed)) return false;
    s.mousePosition = e.position;
    if (e.button == 0 && !pressed) s.leftReleasePosition = e.position;
    return true;
}

bool ApplyNow(InputState& s, const InputEvent& e) {
    switch (e.type) {
    case InputEventType::TouchDown: return ApplyTouchDown(s, e);
    case InputEventType::TouchMove: return ApplyTouchMove(s, e);
    case InputEventType::TouchUp: return ApplyTouchEnd(s, e, TouchPhase::Ended);
    case InputEventType::TouchCancel: return ApplyTouchEnd(s, e, TouchPhase::Canceled);
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: return ApplyMouseButton(s, e);
    case InputEventType::MouseMove: s.mousePosition = e.position; return true;
    case InputEventType::MouseWheel: s.scrollDelta = s.scrollDelta + e.scroll; return true;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: return ApplyKey(s, e);
    }
    return true;
}

void Apply(InputState& s, const InputEvent& e) {
    if (IsHeldBack(s, e) || !ApplyNow(s, e)) s.deferred.push_back(e);
}

// Normalised positions become pixels as soon as they are polled (only polled
// events are scaled), so a held-back event keeps the size of its own frame.
void ToPixels(InputState& s, InputFrame& frame) {
    const bool sized = frame.screenWidth > 0 && frame.screenHeight > 0;
    const auto unusable = [&](const InputEvent& e) { return e.positionNormalized && !sized; };
    if (std::erase_if(frame.events, unusable) > 0) {
        WarnOnce(s, "Input: ignored events with normalised positions from a source that gave no screen size");
    }
    for (InputEvent& e : frame.events) {
        if (!e.positionNormalized) continue;
        e.position = {e.position.x * static_cast<float>(frame.screenWidth),
                      e.position.y * static_cast<float>(frame.screenHeight)};
    }
}

// Drops what ended last frame and clears this frame's edges.
void StartFrame(InputState& s) {
    std::erase_if(s.realTouches, [](const RealTouch& t) { return IsOver(t.touch.phase); });
    for (RealTouch& t : s.realTouches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    if (s.mouseTouch && IsOver(s.mouseTouch->phase)) s.mouseTouch.reset();
    s.down.reset();
    s.up.reset();
    s.scrollDelta = {};
}

// The mouse's touch follows the left button's edges (which already get a
// frame each) and the pointer; it yields to any real finger.
void StepMouseTouch(InputState& s) {
    const auto left = static_cast<std::size_t>(KeyCode::Mouse0);
    if (s.mouseTouch) {
        Touch& t = *s.mouseTouch;
        if (!s.realTouches.empty() || !s.simulateTouchWithMouse) {
            t.phase = TouchPhase::Canceled;
            t.deltaPosition = {};
            return;
        }
        // The touch ends where the button came up, even if the pointer moved on.
        const ScreenPoint to = s.up.test(left) ? s.leftReleasePosition : s.mousePosition;
        t.deltaPosition = to - t.position;
        t.position = to;
        if (s.up.test(left)) t.phase = TouchPhase::Ended;
        else t.phase = t.deltaPosition == ScreenPoint{} ? TouchPhase::Stationary : TouchPhase::Moved;
        return;
    }
    if (s.down.test(left) && s.simulateTouchWithMouse && s.realTouches.empty()) {
        Touch touch;
        touch.fingerId = 0;
        touch.phase = TouchPhase::Began;
        touch.position = s.mousePosition;
        s.mouseTouch = touch;
    }
}

void Publish(InputState& s) {
    s.visible.clear();
    for (const RealTouch& t : s.realTouches) s.visible.push_back(t.touch);
    if (s.mouseTouch) s.visible.push_back(*s.mouseTouch);
}

std::optional<KeyCode> NamedKey(std::string_view name) {
    std::optional<KeyCode> key = KeyFromName(name);
    if (!key) WarnOnce(state(), "Input: unknown key name \"" + std::string(name) + "\"");
    return key;
}

const ButtonBinding* FindButton(std::string_view name) {
    InputState& s = state();
    auto it = std::find_if(s.buttons.begin(), s.buttons.end(), [&](const ButtonBinding& b) { return b.name == name; });
    if (it != s.buttons.end()) return &*it;
    WarnOnce(s, "Input: button \"" + std::string(name) + "\" is not defined");
    return nullptr;
}

// Held at the end of the previous frame: held now and not pressed now, or released now.
bool WasHeld(KeyCode key) { return (Input::GetKey(key) && !Input::GetKeyDown(key)) || Input::GetKeyUp(key); }

bool AnyKey(const ButtonBinding& b, bool (*query)(KeyCode)) { return std::any_of(b.keys.begin(), b.keys.end(), query); }

bool MouseQuery(int button, const KeyBits& bits) {
    if (IsMouseButton(button)) return Test(bits, MouseKey(button));
    ReportOnce(state(), LogLevel::Error,
               "Input: mouse button " + std::to_string(button) + " does not exist (buttons are 0 to 2)");
    return false;
}

} // namespace

void Input::BeginFrame(InputSource* source) {
    InputState& s = state();
    StartFrame(s);
    s.carried.swap(s.deferred);
    s.deferred.clear();
    for (const InputEvent& e : s.carried) Apply(s, e);
    s.polled.events.clear();
    s.polled.screenWidth = 0;
    s.polled.screenHeight = 0;
    if (source != nullptr) source->Poll(s.polled);
    ToPixels(s, s.polled);
    for (const InputEvent& e : s.polled.events) Apply(s, e);
    StepMouseTouch(s);
    Publish(s);
}

void Input::Reset() { state() = InputState{}; }

int Input::touchCount() { return static_cast<int>(state().visible.size()); }

const Touch& Input::GetTouch(int index) {
    static const Touch kNone;
    const std::vector<Touch>& visible = state().visible;
    if (index >= 0 && index < static_cast<int>(visible.size())) return visible[static_cast<std::size_t>(index)];
    ReportOnce(state(), LogLevel::Error,
               "Input::GetTouch: no touch " + std::to_string(index) + " (" + std::to_string(visible.size()) +
                   " touches this frame)");
    return kNone;
}

std::span<const Touch> Input::touches() { return state().visible; }

bool Input::multiTouchEnabled() { return state().multiTouchEnabled; }
void Input::setMultiTouchEnabled(bool enabled) { state().multiTouchEnabled = enabled; }
bool Input::simulateTouchWithMouse() { return state().simulateTouchWithMouse; }
void Input::setSimulateTouchWithMouse(bool enabled) { state().simulateTouchWithMouse = enabled; }

bool Input::GetMouseButton(int button) { return MouseQuery(button, state().held); }
bool Input::GetMouseButtonDown(int button) { return MouseQuery(button, state().down); }
bool Input::GetMouseButtonUp(int button) { return MouseQuery(button, state().up); }
ScreenPoint Input::mousePosition() { return state().mousePosition; }
ScreenPoint Input::mouseScrollDelta() { return state().scrollDelta; }

bool Input::GetKey(KeyCode key) { return Test(state().held, key); }
bool Input::GetKeyDown(KeyCode key) { return Test(state().down, key); }
bool Input::GetKeyUp(KeyCode key) { return Test(state().up, key); }

bool Input::GetKey(std::string_view name) {
    const std::optional<KeyCode> key = NamedKey(name);
    return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
    const std::optional<KeyCode> key = NamedKey(name);
    return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
    const std::optional<KeyCode> key = NamedKey(name);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() { return state().held.any(); }
bool Input::anyKeyDown() { return state().down.any(); }

bool Input::GetButton(std::string_view name) {
    const ButtonBinding* b = FindButton(name);
    return b != nullptr && AnyKey(*b, [](KeyCode k) { return GetKey(k); });
}
bool Input::GetButtonDown(std::string_view name) {
    const ButtonBinding* b = FindButton(name);
    return b != nullptr && AnyKey(*b, [](KeyCode k) { return GetKey(k); }) && !AnyKey(*b, WasHeld);
}
bool Input::GetButtonUp(std::string_view name) {
    const ButtonBinding* b = FindButton(name);
    return b != nullptr && !AnyKey(*b, [](KeyCode k) { return GetKey(k); }) && AnyKey(*b, WasHeld);
}

void Input::DefineButton(std::string name, std::vector<KeyCode> keys) {
    std::vector<ButtonBinding>& buttons = state().buttons;
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const ButtonBinding& b) { return b.name == name; });
    if (it != buttons.end()) it->keys = std::move(keys);
    else buttons.push_back({std::move(name), std::move(keys)});
}

} // namespace engine
