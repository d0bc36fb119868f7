/*
 * Reaches buttons through the scene's objects: one function finds a single button by name and
 * presses it, the other describes them all as JSON.
 */
#include "engine/app/UiAutomation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UiAutomation::Click(const std::string& name, std::string& error) {
    SceneObject* object = SceneObject::Find(name);
    if (!object) {
        error = "no active object named '" + name + "'";
        return false;
    }
    Button* button = object->GetComponent<Button>();
    if (!button) {
        error = "'" + name + "' has no Button";
        return false;
    }
    // Press makes the decision itself and reports a refusal by returning false, so interactability
    // is not tested beforehand.
    if (!button->Press()) {
        error = "the button '" + name + "' is not interactable";
        return false;
    }
    return true;
}

nlohmann::json UiAutomation::ButtonsSection() {
    const std::vector<Button*> buttons = SceneObject::FindObjectsOfType<Button>(true);
    // nullptr becomes a JSON null, which StateDump::Build drops, leaving the key out instead of
    // showing an empty list.
    if (buttons.empty()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const Button* button : buttons) {
        const SceneObject& object = button->sceneObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // A button without a RectTransform is still listed, with a default Rect.
        const Rect screen = rect ? rect->screenRect() : Rect{};
        list.push_back({{"name", object.name()},
                        {"active", object.activeInHierarchy()},
                        {"interactable", button->interactable},
                        {"rect", {screen.x, screen.y, screen.width, screen.height}}});
    }
    return list;
}

} // namespace engine
