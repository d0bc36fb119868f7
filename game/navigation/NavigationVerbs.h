#pragma once
// NavigationVerbs: the automation commands that read the navigation map.
//
//   nav FILE            {"stamp": N, "nodes": [[ground, water, groundAndWater, occupied], ...]}
//                       one entry per node id 0 .. 1088 (clearances; occupied 0 or 1)
//   route X1 Z1 X2 Z2 CLEARANCE CAPABILITY FILE
//                       {"start": id, "end": id, "route": [ids...]}: the search between
//                       the nodes nearest the two world points (x, 0, z) that admit
//                       CheckRule{CLEARANCE, CAPABILITY} (Ground, Water or GroundAndWater)
//
// Both fail (the port logs the line) without a navigation map, on a bad
// argument or when the file cannot be written. NavJson and RouteJson build
// the documents for a given map.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/ScriptVerbs.h"

namespace Marrowick::Wildmere {

class Map;

class NavigationVerbs {
public:
    static std::vector<engine::ScriptVerbs::Verb> Verbs();

    static nlohmann::json NavJson(const Map& map);
    /// The route document for `arguments` ("X1 Z1 X2 Z2 CLEARANCE CAPABILITY",
    /// world units and squares); none with `error` set when they do not parse.
    static std::optional<nlohmann::json> RouteJson(const Map& map, const std::string& arguments, std::string& error);
};

} // namespace Marrowick::Wildmere
