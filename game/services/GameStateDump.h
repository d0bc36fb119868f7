#pragma once
// GameStateDump: the game's sections of the program's state dump
// (engine/app/StateDump):
//
//   "mode":   "PlayMode"                       the GameMode::States name
//   "light":  "Day"                            the DayCycleManager::Mode name
//   "camera": { "status": "Waiting", "rotation": 0, "zoom": 1.0,
//               "position": [x, y, z], "euler": [x, y, z], "orthographicSize": 9.0 }
//   "paints": [[33 ids], ... 33 rows]          paints[X][Y]: paint id of global square (X, Y)
//   "objects": [ { "name": "Lion", "tile": [tx, ty], "square": [sx, sy],
//                  "orientation": 0, "levels": 1, "position": [x, y, z], "placed": true } ]
//                                              the park's placed objects, by id
//
// A section whose subject the scene lacks (no day/night manager, no board
// camera on the main camera, no board) is left out. Positions are world
// units, angles degrees (0..360), the zoom 0 (in) .. 1 (out).
//
// Usual order: Register() once the program's engine exists (StateDump's
// sections are cleared when the program starts), before the first dump.
#include <nlohmann/json.hpp>

namespace Marrowick::Wildmere {

class GameStateDump {
public:
    /// Adds (or replaces) the five sections.
    static void Register();

    static nlohmann::json Mode();
    static nlohmann::json Light();
    static nlohmann::json Camera();
    static nlohmann::json Paints();
    static nlohmann::json Objects();
};

} // namespace Marrowick::Wildmere
