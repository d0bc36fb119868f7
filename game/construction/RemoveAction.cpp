#include "game/construction/RemoveAction.h"

#include "engine/core/SceneObject.h"
#include "game/board/Decoration.h"
#include "game/board/Grid.h"
#include "game/construction/PlaceAction.h"

namespace Marrowick::Wildmere {

ActionResult RemoveAction::Check(const ParkModel& park) const {
    return park.Find(id) ? ActionResult{} : ActionResult{ActionResult::Reason::UnknownObject};
}

PlaceAction RemoveAction::Apply(Grid& grid) const {
    PlaceAction undo;
    undo.id = id;
    undo.prefab = grid.PlacedTemplate(id);
    undo.object = grid.park().Remove(id);
    if (Decoration* decoration = grid.PlacedDecoration(id)) {
        // Off the tiles now (the squares' effects come back at once); the
        // scene object goes at the end of the frame, playing its delete sound.
        decoration->Remove();
        engine::Object::Destroy(&decoration->sceneObject());
    }
    grid.ForgetPlaced(id);
    return undo;
}

} // namespace Marrowick::Wildmere
