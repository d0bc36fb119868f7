#pragma once
// CharacterCamera: a park character's own camera as the construction panel
// sees it: the character's object (whose name the panel's camera buttons
// contain, "BT_Cochon" for "Cochon") and the camera object to switch on.
// Carried by the character templates.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class CharacterCamera : public engine::Behaviour {
public:
    /// The character's camera object; inactive until its button is pressed.
    engine::Ref<engine::SceneObject> characterCamera;
};

} // namespace Marrowick::Wildmere
