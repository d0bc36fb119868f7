/*
 * Turns input into short strings, so that a test can compare whole frames and read the difference.
 * PollFrames polls a source directly, while RunPort lets the port begin its frame before each
 * poll. Both hand the frame to the Describe for frames, which converts normalised positions to
 * pixels and passes each event on to the Describe for single events. The helpers keep no state, so
 * a second call goes on from wherever the source or port has got to.
 */
#include "tests/engine/app/InputFrames.h"

#include <cstdio>

namespace engine::testing {
namespace {

std::string Point(ScreenPoint p) {
    char text[64];
    // %g keeps six significant digits, so positions that differ only beyond that give the same
    // text.
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

std::string At(const InputEvent& e) { return Point(e.position) + (e.positionNormalized ? " normalized" : ""); }

std::string Touch(const char* phase, const InputEvent& e) {
    return std::string("touch ") + phase + " " + std::to_string(e.fingerId) + " " + At(e);
}

std::string Button(const char* phase, const InputEvent& e) {
    return std::string("mouse ") + phase + " " + std::to_string(e.button) + " " + At(e);
}

} // namespace

std::string Describe(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::TouchDown: return Touch("down", e);
    case InputEventType::TouchMove: return Touch("move", e);
    case InputEventType::TouchUp: return Touch("up", e);
    case InputEventType::TouchCancel: return Touch("cancel", e);
    case InputEventType::MouseDown: return Button("down", e);
    case InputEventType::MouseUp: return Button("up", e);
    case InputEventType::MouseMove: return "mouse move " + At(e);
    case InputEventType::MouseWheel: return "wheel " + Point(e.scroll);
    case InputEventType::KeyDown: return "key down " + std::string(KeyName(e.key));
    case InputEventType::KeyUp: return "key up " + std::string(KeyName(e.key));
    }
    return "?";
}

std::vector<std::string> Describe(const InputFrame& frame) {
    std::vector<std::string> out;
    // The event is copied because its position and flag are changed below, while the caller's
    // frame stays as it was.
    for (InputEvent e : frame.events) {
        // As Input sees it: normalised positions in the frame's pixels.
        if (e.positionNormalized && frame.screenWidth > 0 && frame.screenHeight > 0) {
            // On a screen 800 pixels wide, x = 0.5 becomes 400. Without a known size the position
            // is left alone and At marks it as normalized.
            e.position = {e.position.x * static_cast<float>(frame.screenWidth),
                          e.position.y * static_cast<float>(frame.screenHeight)};
            e.positionNormalized = false;
        }
        out.push_back(Describe(e));
    }
    return out;
}

std::vector<std::vector<std::string>> PollFrames(InputSource& source, int frames) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < frames; ++i) {
        InputFrame frame;
        source.Poll(frame);
        out.push_back(Describe(frame));
    }
    return out;
}

std::vector<std::vector<std::string>> RunPort(AutomationPort& port, int frames) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < frames; ++i) {
        // The port's due commands have to run before the poll, so that what they send can appear
        // in the same frame.
        port.BeginFrame();
        InputFrame frame;
        port.input().Poll(frame);
        out.push_back(Describe(frame));
    }
    return out;
}

} // namespace engine::testing
