#pragma once
namespace Marrowick::Wildmere {

/// The kinds of animal.
enum class EntityType : int {
    None = 0,
    Lion = 1,
    Elephant = 2,
    Zebra = 3,
    Giraffe = 4,
    Gazel = 5,
    Crocodile = 6,
    Hippopotamus = 7,
    Flamingo = 8,
};

} // namespace Marrowick::Wildmere
