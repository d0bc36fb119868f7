#pragma once
// CharacterDump: the "characters" section of the state dump — one entry per
// character in the scene (hidden ones included), in scene order:
//
//   { "name": "Lapin", "position": [x, y, z], "holder": "Banc", "floating": false, "looking": false }
// ("looking": the player sees the park through the character's own camera)
//
// "holder" is the object name of the building or vehicle holding the
// character, null when free; the position is in world units.
#include <nlohmann/json.hpp>

namespace Marrowick::Wildmere {

class CharacterDump {
public:
    /// Adds (or replaces) the section.
    static void Register();
    static nlohmann::json Characters();
};

} // namespace Marrowick::Wildmere
