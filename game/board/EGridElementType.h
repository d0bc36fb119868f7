#pragma once
// EGridElementType: the kind of a placeable object, as the object bank and
// the level file name it.
namespace Marrowick::Wildmere {

enum class EGridElementType : int {
    Structure = 0,
    Decoration = 1,
    Vehicule = 2,
};

} // namespace Marrowick::Wildmere
