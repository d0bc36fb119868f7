/*
 * Registers the component and its one camera reference under the reflected name "characterCamera".
 */
#include "game/ui/CharacterCamera.h"

#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CharacterCamera, engine::Behaviour, t.Field("characterCamera", &CharacterCamera::characterCamera););

} // namespace Marrowick::Wildmere
