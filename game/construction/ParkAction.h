#pragma once
// ParkAction: any change to the park, as a value. Every change goes through
// one: a const Check against the park model, then Apply, which changes the
// model and its views and returns the action that undoes it. A refused
// action changes nothing. ParkEditor runs them and keeps the history.
#include <variant>

#include "game/construction/CycleAction.h"
#include "game/construction/LightAction.h"
#include "game/construction/MoveAction.h"
#include "game/construction/PaintAction.h"
#include "game/construction/PlaceAction.h"
#include "game/construction/RemoveAction.h"
#include "game/construction/TurnAction.h"

namespace Marrowick::Wildmere {

using ParkAction =
    std::variant<PaintAction, PlaceAction, RemoveAction, TurnAction, LightAction, MoveAction, CycleAction>;

inline ActionResult Check(const ParkAction& action, const ParkModel& park) {
    return std::visit([&park](const auto& a) { return a.Check(park); }, action);
}

/// Applies a checked action; returns its undoing action.
inline ParkAction Apply(const ParkAction& action, Grid& grid) {
    return std::visit([&grid](const auto& a) { return ParkAction(a.Apply(grid)); }, action);
}

} // namespace Marrowick::Wildmere
