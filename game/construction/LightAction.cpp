/*
 * Changes the light in two places: the park model's flag, which Check goes by, and the scene's day
 * cycle, which may be absent or in mid-transition.
 */
#include "game/construction/LightAction.h"

#include "game/board/Grid.h"
#include "game/camera/DayCycleManager.h"

namespace Marrowick::Wildmere {

ActionResult LightAction::Check(const ParkModel& park) const {
    return park.night() == night ? ActionResult{ActionResult::Reason::Unchanged} : ActionResult{};
}

LightAction LightAction::Apply(Grid& grid) const {
    grid.park().SetNight(night);
    if (DayCycleManager* light = DayCycleManager::instance()) {
        using Mode = DayCycleManager::Mode;
        const Mode mode = light->currentMode();
        // A transition counts as the light it leads to: with night true and mode DayToNight the
        // two agree, and the transition is left to finish.
        const bool headingToNight = mode == Mode::Night || mode == Mode::DayToNight;
        if (headingToNight != night) {
            // A transition already under way cannot be turned round: jump to the end instead.
            if (mode == Mode::Day || mode == Mode::Night) {
                light->Switch();
            } else if (night) {
                light->ForceNight();
            } else {
                light->ForceDay();
            }
        }
    }
    // The opposite light is the right undo only when Check did not report Unchanged.
    return {!night};
}

} // namespace Marrowick::Wildmere
