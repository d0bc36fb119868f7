/*
 * Translates between key codes and key names through one table indexed by code, built on first use
 * from a list of named keys and two runs of characters. Looking up a name lower-cases the input
 * and scans that table; looking up a code indexes it directly. Codes that belong to no key keep an
 * empty entry, which both directions rely on to mean "no name".
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// Names must be written in lower case, because KeyFromName folds only its input before comparing;
// an entry with a capital would never match.
struct NamedKey {
    KeyCode key;
    std::string_view name;
};

// Keys whose names cannot be derived from a run of characters.
constexpr NamedKey kNamedKeys[] = {
    {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"}, {KeyCode::Return, "return"},
    {KeyCode::Pause, "pause"}, {KeyCode::Escape, "escape"}, {KeyCode::Space, "space"},
    {KeyCode::Quote, "'"}, {KeyCode::Plus, "+"}, {KeyCode::Comma, ","}, {KeyCode::Minus, "-"},
    {KeyCode::Period, "."}, {KeyCode::Slash, "/"}, {KeyCode::Semicolon, ";"}, {KeyCode::Equals, "="},
    {KeyCode::LeftBracket, "["}, {KeyCode::Backslash, "\\"}, {KeyCode::RightBracket, "]"},
    {KeyCode::BackQuote, "`"}, {KeyCode::Delete, "delete"},
    {KeyCode::Keypad0, "[0]"}, {KeyCode::Keypad1, "[1]"}, {KeyCode::Keypad2, "[2]"}, {KeyCode::Keypad3, "[3]"},
    {KeyCode::Keypad4, "[4]"}, {KeyCode::Keypad5, "[5]"}, {KeyCode::Keypad6, "[6]"}, {KeyCode::Keypad7, "[7]"},
    {KeyCode::Keypad8, "[8]"}, {KeyCode::Keypad9, "[9]"}, {KeyCode::KeypadPeriod, "[.]"},
    {KeyCode::KeypadDivide, "[/]"}, {KeyCode::KeypadMultiply, "[*]"}, {KeyCode::KeypadMinus, "[-]"},
    {KeyCode::KeypadPlus, "[+]"}, {KeyCode::KeypadEnter, "enter"}, {KeyCode::KeypadEquals, "equals"},
    {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"}, {KeyCode::RightArrow, "right"},
    {KeyCode::LeftArrow, "left"}, {KeyCode::Insert, "insert"}, {KeyCode::Home, "home"}, {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"}, {KeyCode::PageDown, "page down"},
    {KeyCode::F1, "f1"}, {KeyCode::F2, "f2"}, {KeyCode::F3, "f3"}, {KeyCode::F4, "f4"}, {KeyCode::F5, "f5"},
    {KeyCode::F6, "f6"}, {KeyCode::F7, "f7"}, {KeyCode::F8, "f8"}, {KeyCode::F9, "f9"}, {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"}, {KeyCode::F12, "f12"},
    {KeyCode::RightShift, "right shift"}, {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightControl, "right ctrl"}, {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightAlt, "right alt"}, {KeyCode::LeftAlt, "left alt"},
    {KeyCode::Mouse0, "mouse 0"}, {KeyCode::Mouse1, "mouse 1"}, {KeyCode::Mouse2, "mouse 2"},
};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
// Longer than every key name: longer input cannot match and is not copied.
constexpr std::size_t kMaxNameLength = 16;

using NameTable = std::array<std::string_view, kKeyCodeCount>;

// Single-character keys (letters, digits) are named by a one-character view
// into a run, so the table holds no repeated literals.
void AddRun(NameTable& table, KeyCode first, std::string_view run) {
    // Relies on the enumerators being consecutive from `first`: with A = 97, i = 2 puts "c" at
    // index 99, which is KeyCode::C.
    for (std::size_t i = 0; i < run.size(); ++i) table[static_cast<std::size_t>(first) + i] = run.substr(i, 1);
}

const NameTable& names() {
    // Built once, on the first call; the views point at literals and constants with static
    // storage, so KeyName can hand them out freely.
    static const NameTable table = [] {
        NameTable t{};
        for (const NamedKey& k : kNamedKeys) t[static_cast<std::size_t>(k.key)] = k.name;
        AddRun(t, KeyCode::A, kLetters);
        AddRun(t, KeyCode::Alpha0, kDigits);
        return t;
    }();
    return table;
}

// ASCII only and independent of the locale; other bytes pass through unchanged.
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // An empty name must stop here, or it would equal the first unused entry and return code 1,
    // which is no key.
    if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
    std::array<char, kMaxNameLength> buffer{};
    for (std::size_t i = 0; i < name.size(); ++i) buffer[i] = ToLower(name[i]);
    const std::string_view lower(buffer.data(), name.size());
    const NameTable& table = names();
    // Starts at 1 to skip None. "Page Up" becomes "page up" and matches at index 280.
    for (std::size_t code = 1; code < table.size(); ++code) {
        if (table[code] == lower) return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    // Keeps the index within the table; unused codes inside the range, such as 1, pass and yield
    // their empty entry.
    if (code <= 0 || code >= kKeyCodeCount) return {};
    return names()[static_cast<std::size_t>(code)];
}

} // namespace engine
