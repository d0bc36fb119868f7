#pragma once
// UiAutomation: what the automation port and the state dump need from the
// interface: pressing a button by its object name, and the list of buttons.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class UiAutomation {
public:
    /// Clicks the Button on the active object named `name` (or at the path
    /// "root/child") as a finger would: its onClick runs when it is
    /// interactable. False, with `error` set, when there is no such active
    /// object, it has no Button, or the button refuses the click.
    static bool Click(const std::string& name, std::string& error);

    /// The "ui" section of the state dump: every button, active or not, in
    /// tree order: { "name", "active" (in the hierarchy), "interactable",
    /// "rect": [x, y, width, height] in screen pixels, origin bottom-left }.
    /// Null when the scene has no button.
    static nlohmann::json ButtonsSection();
};

} // namespace engine
