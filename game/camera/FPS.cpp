/*
 * Smooths the unscaled frame time and writes it as milliseconds and frames per second into the
 * object's Text, if it has one.
 */
#include "game/camera/FPS.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "engine/ui/Text.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(FPS, engine::Behaviour, t.Field("GUIColor", &FPS::GUIColor););

std::string FPS::Label(float seconds) {
    char label[64];
    // A time of zero or less shows 0 fps instead of being divided by.
    std::snprintf(label, sizeof label, "%.1f ms (%.0f fps)", static_cast<double>(seconds * 1000.0f),
                  seconds > 0.0f ? 1.0 / static_cast<double>(seconds) : 0.0);
    return label;
}

void FPS::Update() {
    // The average starts at 0, so a first frame of 20 ms gives 2 ms and the rate reads high until
    // it settles.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    if (auto* text = GetComponent<engine::Text>()) {
        text->text = Label(_deltaTime);
        text->color = GUIColor;
    }
}

} // namespace Marrowick::Wildmere
