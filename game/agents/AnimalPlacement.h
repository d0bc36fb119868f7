#pragma once
// AnimalPlacement: an animal leaving the board for play mode and coming
// back. While it walks, the park model keeps its record (so saves and undo
// see it where it stood) but the navigation map no longer counts it; on its
// return the record, the scene object and its tiles move to the square it
// reached.
#include "game/board/BoardCoordinates.h"

namespace Marrowick::Wildmere {

class Decoration;

class AnimalPlacement {
public:
    /// Takes `deco` off its tiles and out of the navigation map's obstacles.
    static void TakeOff(Decoration& deco);
    /// Puts `deco` back with its `size` x `size` block's smallest-X,
    /// smallest-Y square at `corner`, by the placement's MoveAction (checked
    /// and applied as a drop is, but not recorded in the history). Where its
    /// footprint does not fit there, it goes back to where its record stood.
    static void PutBack(Decoration& deco, const GlobalSquare& corner, int size);
    /// The footprint centre (global squares) of a `size` block at `corner`.
    static engine::Vector2 BlockCentre(const GlobalSquare& corner, int size);
};

} // namespace Marrowick::Wildmere
