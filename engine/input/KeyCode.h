#pragma once
// KeyCode: keyboard keys and mouse buttons, numbered as the classic engine key
// codes the game's rules quote (Escape 27, Alpha1 49, ...), so a rule like
// "the key with code 49 + i" is KeyCode(49 + i).
//
// Keys also have names, the lower-case names scripts and the game use:
// "escape", "space", "return", "backspace", "tab", "a".."z", "0".."9",
// "up", "down", "left", "right", "+", "-", "=", "[+]" and "[-]" (keypad),
// "[0]".."[9]", "enter" (keypad), "f1".."f12", "left shift", "right ctrl",
// "mouse 0".."mouse 2"... Names are matched without regard to case.
//
// The Android back key has no code of its own: sources report it as Escape.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323, // left button
    Mouse1 = 324, // right button
    Mouse2 = 325, // middle button
};

/// One past the largest key code: key states can be kept in an array of this size.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

/// The key with this name, or nullopt for a name no key has (the caller reports it).
std::optional<KeyCode> KeyFromName(std::string_view name);

/// The name of `key` (lower case, as KeyFromName reads it); empty for None or a
/// value outside the enumeration. Points to static storage.
std::string_view KeyName(KeyCode key);

} // namespace engine
