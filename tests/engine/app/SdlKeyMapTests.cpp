// The SDL source's key codes. SDL's key codes are written as numbers here
// (SDL's headers stay inside the engine): below 128 they are the keys'
// ASCII characters; others are 0x40000000 | the key's scan code.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/SdlInputSource.h"

namespace engine::testing {
namespace {

constexpr std::int32_t Scan(int scancode) { return 0x40000000 | scancode; }

struct KeyCase {
    const char* name;
    std::int32_t sdl;
    KeyCode key;
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, MapsToTheEngineKey) {
    EXPECT_EQ(SdlInputSource::KeyFromSdl(GetParam().sdl), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMapTest,
    ::testing::Values(KeyCase{"Letter", 'q', KeyCode::Q}, KeyCase{"Digit", '7', KeyCode::Alpha7},
                      KeyCase{"Escape", 27, KeyCode::Escape}, KeyCase{"Space", ' ', KeyCode::Space},
                      KeyCase{"Return", '\r', KeyCode::Return}, KeyCase{"Backspace", 8, KeyCode::Backspace},
                      KeyCase{"Delete", 127, KeyCode::Delete}, KeyCase{"Minus", '-', KeyCode::Minus},
                      KeyCase{"Equals", '=', KeyCode::Equals},
                      KeyCase{"AndroidBackIsEscape", Scan(270), KeyCode::Escape},     // SDLK_AC_BACK
                      KeyCase{"RightArrow", Scan(79), KeyCode::RightArrow},           // SDLK_RIGHT
                      KeyCase{"UpArrow", Scan(82), KeyCode::UpArrow},                 // SDLK_UP
                      KeyCase{"KeypadEnter", Scan(88), KeyCode::KeypadEnter},         // SDLK_KP_ENTER
                      KeyCase{"Keypad0", Scan(98), KeyCode::Keypad0},                 // SDLK_KP_0
                      KeyCase{"Keypad9", Scan(97), KeyCode::Keypad9},                 // SDLK_KP_9
                      KeyCase{"F12", Scan(69), KeyCode::F12},                         // SDLK_F12
                      KeyCase{"LeftShift", Scan(225), KeyCode::LeftShift},            // SDLK_LSHIFT
                      KeyCase{"RightAlt", Scan(230), KeyCode::RightAlt},              // SDLK_RALT
                      KeyCase{"Pause", Scan(72), KeyCode::Pause},                     // SDLK_PAUSE
                      KeyCase{"UpperCaseIsNoKeyCode", 'Q', KeyCode::None},
                      KeyCase{"UnnamedAscii", '!', KeyCode::None},
                      KeyCase{"CapsLockIsNotMapped", Scan(57), KeyCode::None},         // SDLK_CAPSLOCK
                      KeyCase{"Unknown", 0, KeyCode::None}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
