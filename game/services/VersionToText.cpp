/*
 * Appends with +=, so whatever the Text already holds, such as a prefix, stays in front of the
 * version.
 */
#include "game/services/VersionToText.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"
#include "engine/ui/Text.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(VersionToText, engine::Behaviour, );

void VersionToText::Start() {
    if (engine::Text* text = GetComponent<engine::Text>()) text->text += engine::Application::version();
}

} // namespace Marrowick::Wildmere
