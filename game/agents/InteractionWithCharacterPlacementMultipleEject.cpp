/*
 * Adds a throw to the multi-seat release, so a passenger let out by a touch or to make room for a
 * newcomer is also pushed out at the exit point.
 */
#include "game/agents/InteractionWithCharacterPlacementMultipleEject.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(InteractionWithCharacterPlacementMultipleEject, InteractionWithCharacterPlacementMultiple,
                     t.Field("positionOfRelease", &InteractionWithCharacterPlacementMultipleEject::positionOfRelease);
                     t.Field("forceOnRelease", &InteractionWithCharacterPlacementMultipleEject::forceOnRelease););

void InteractionWithCharacterPlacementMultipleEject::ReleaseCharacterImmediatly(DragCharacter* character) {
    // Looked up first, because the base call empties the seat and a later search would not find
    // the character.
    const bool seated = std::any_of(allChars.begin(), allChars.end(), [character](const auto& seat) { return seat.get() == character; });
    InteractionWithCharacterPlacementMultiple::ReleaseCharacterImmediatly(character);
    if (!seated) return;
    // Comes after the base has made the body dynamic. The force is turned into world axes here,
    // while the position is handed over in local coordinates.
    ThrowOut(*character, transform(), positionOfRelease, transform().TransformDirection(forceOnRelease));
}

} // namespace Marrowick::Wildmere
