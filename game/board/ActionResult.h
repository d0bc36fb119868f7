#pragma once
// ActionResult: what checking a park action answers — done, or the one
// reason it is refused. A refused action changes nothing.
namespace Marrowick::Wildmere {

struct ActionResult {
    enum class Reason : int {
        None = 0,             // the action can be applied
        OffBoard = 1,         // a square or footprint cell lies off the board
        Occupied = 2,         // a covered square is taken at that level by another object
        UnsuitableGround = 3, // water under an object that cannot stand on water, or ground under one that needs water
        UnknownTemplate = 4,  // no template, or one without a footprint (no Decoration)
        UnknownObject = 5,    // no placed object has that id
        UnknownPaint = 6,     // the paint id has no entry in the board's paint table
        WaterUnderObject = 7, // water is never painted under an object
        Unchanged = 8,        // the park already is as the action would leave it
        NoPark = 9,           // no board is open
        Misaligned = 10,      // an object's centre is not on a square centre (odd size) or edge (even size)
    };

    Reason reason = Reason::None;

    bool ok() const { return reason == Reason::None; }
    friend bool operator==(const ActionResult&, const ActionResult&) = default;

    /// The reason's name ("Occupied"), for logs and tests.
    static const char* Name(Reason reason);
};

} // namespace Marrowick::Wildmere
