/*
 * Turns a reason into fixed text; the strings are literals, so callers never free them.
 */
#include "game/board/ActionResult.h"

namespace Marrowick::Wildmere {

const char* ActionResult::Name(Reason reason) {
    switch (reason) {
    case Reason::None: return "None";
    case Reason::OffBoard: return "OffBoard";
    case Reason::Occupied: return "Occupied";
    case Reason::UnsuitableGround: return "UnsuitableGround";
    case Reason::UnknownTemplate: return "UnknownTemplate";
    case Reason::UnknownObject: return "UnknownObject";
    case Reason::UnknownPaint: return "UnknownPaint";
    case Reason::WaterUnderObject: return "WaterUnderObject";
    case Reason::Unchanged: return "Unchanged";
    case Reason::NoPark: return "NoPark";
    case Reason::Misaligned: return "Misaligned";
    }
    // Every listed reason returns above, so this answers only for a value outside the enumerators,
    // such as one cast from an integer.
    return "?";
}

} // namespace Marrowick::Wildmere
