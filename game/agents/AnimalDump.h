#pragma once
// AnimalDump: the "animals" section of the state dump — one entry per
// animal behaviour in the scene, in scene order:
//
//   { "name": "Lion", "node": 345, "state": "WAIT", "position": [x, y, z] }
//
// "node" is the navigation node of the animal's reference square (-1 before
// its first play mode), "state" the IABase::States name, the position in
// world units.
#include <nlohmann/json.hpp>

namespace Marrowick::Wildmere {

class AnimalDump {
public:
    /// Adds (or replaces) the section.
    static void Register();
    static nlohmann::json Animals();
};

} // namespace Marrowick::Wildmere
