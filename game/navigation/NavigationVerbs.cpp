/*
 * Answers two text commands by writing one JSON document each to a file. A command first gets the
 * current map, then has NavJson or RouteJson build the document, and last writes it; the first
 * step that fails sets `error` and ends the command with false. The two builders touch neither the
 * scene nor the disk and work on the map they are given.
 */
#include "game/navigation/NavigationVerbs.h"

#include <fstream>
#include <sstream>

#include "game/navigation/AStar.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/MapGenerator.h"

namespace Marrowick::Wildmere {

namespace {

// The generator may have been created by this very call, so its map can exist without any nodes;
// that counts as no map.
const Map* CurrentMap(std::string& error) {
    const MapGenerator* generator = MapGenerator::instance();
    if (generator->map->LevelCount() == 0 || generator->map->CountCell() == 0) {
        error = "no navigation map";
        return nullptr;
    }
    return generator->map.get();
}

bool Write(const std::string& file, const nlohmann::json& document, std::string& error) {
    std::ofstream out(file);
    out << document.dump() << '\n';
    // A stream that could not be opened stays failed through the write, so this one test covers
    // opening too.
    if (out) return true;
    error = "cannot write " + file;
    return false;
}

bool Nav(const std::string& file, std::string& error) {
    const Map* map = CurrentMap(error);
    return map && Write(file, NavigationVerbs::NavJson(*map), error);
}

// The file is the last word; the route's numbers come before it.
bool Route(const std::string& argument, std::string& error) {
    // "1 2 3 4 1 Ground out.json" splits into the six route arguments and "out.json"; a file name
    // containing a space would be cut apart.
    const std::size_t space = argument.find_last_of(' ');
    if (space == std::string::npos) {
        error = "route: expected X1 Z1 X2 Z2 CLEARANCE CAPABILITY FILE";
        return false;
    }
    const Map* map = CurrentMap(error);
    if (!map) return false;
    const auto document = NavigationVerbs::RouteJson(*map, argument.substr(0, space), error);
    // Write runs only once there is a document, so bad arguments leave an existing file untouched.
    return document && Write(argument.substr(space + 1), *document, error);
}

} // namespace

std::vector<engine::ScriptVerbs::Verb> NavigationVerbs::Verbs() {
    return {{"nav", nullptr, Nav}, {"route", nullptr, Route}};
}

nlohmann::json NavigationVerbs::NavJson(const Map& map) {
    nlohmann::json nodes = nlohmann::json::array();
    for (int id = 0; id < Board::SquareCount(); ++id) {
        const Connection* node = map.node(id);
        if (!node) {
            // The null keeps the array index equal to the node id.
            nodes.push_back(nullptr);
            continue;
        }
        nlohmann::json entry = nlohmann::json::array();
        for (RuleGroundCapability c : kCapabilities) entry.push_back(node->rule().clearance(c).value_or(0));
        entry.push_back(node->rule().occupied ? 1 : 0);
        nodes.push_back(std::move(entry));
    }
    return {{"stamp", map.stampId()}, {"nodes", std::move(nodes)}};
}

std::optional<nlohmann::json> NavigationVerbs::RouteJson(const Map& map, const std::string& arguments,
                                                         std::string& error) {
    std::istringstream in(arguments);
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    int clearance = 0;
    std::string capabilityName, rest;
    in >> x1 >> z1 >> x2 >> z2 >> clearance >> capabilityName;
    const std::optional<RuleGroundCapability> capability = CapabilityFromName(capabilityName);
    // The stream is tested before reading on, because on a well-formed line the read of `rest`
    // fails. If it succeeds there is a word too many, as in "1 2 3 4 1 Ground x".
    if (!in || (in >> rest) || clearance < 1 || !capability) {
        error = "route: expected X1 Z1 X2 Z2 CLEARANCE CAPABILITY FILE";
        return std::nullopt;
    }
    const CheckRule rule{clearance, *capability};
    Tools::IConnection* start = map.GetNearest({x1, 0.0f, z1}, &rule);
    Tools::IConnection* end = map.GetNearest({x2, 0.0f, z2}, &rule);
    nlohmann::json route = nlohmann::json::array();
    for (const Tools::IConnection* node : Tools::AStar::Process(start, end, &rule)) route.push_back(node->id());
    return nlohmann::json{{"start", start->id()}, {"end", end->id()}, {"route", std::move(route)}};
}

} // namespace Marrowick::Wildmere
