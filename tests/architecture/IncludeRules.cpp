/*
 * Checks the layering of engine/ and game/ sources by reading their include lines as plain text.
 * Add() turns each include into a record, and each quoted include from one game folder into
 * another also becomes an edge in gameEdges_. Check() then runs CheckFile() on each record and
 * CheckGameCycles() on the whole edge map. The cycle result depends on all the edges together, so
 * Check() is meaningful only after the last Add(). Both passes return finished text lines and
 * change no state.
 */
#include "tests/architecture/IncludeRules.h"

#include <optional>
#include <sstream>
#include <utility>

namespace Marrowick::Wildmere::testing {
namespace {

// Third-party headers (by how their include begins) and the only folders
// that may include them; "engine" is any engine module, "*" anywhere.
struct ThirdParty {
    // Compared with the start of the header as written, for quoted and angle includes alike.
    const char* prefix;
    // An empty set means that no engine or game module may include the header.
    std::set<std::string> owners;
};
const std::vector<ThirdParty>& Table() {
    static const std::vector<ThirdParty> table = {
        {"btBullet", {"engine/physics"}},     {"BulletCollision/", {"engine/physics"}},
        {"BulletDynamics/", {"engine/physics"}}, {"LinearMath/", {"engine/physics"}},
        {"AL/", {"engine/audio"}},            {"sndfile", {"engine/audio"}},
        {"SDL", {"engine/render", "engine/input", "engine/app"}},
        {"epoxy/", {"engine/render"}},        {"GL/", {"engine/render"}},
        {"ft2build.h", {"engine/ui"}},        {"freetype/", {"engine/ui"}},
        {"curl/", {"engine/platform"}},       {"openssl/", {"engine/platform"}},
        {"stb_", {"engine/platform"}},        {"pugixml", {"engine/assets"}},
        {"tiny_gltf", {"engine/assets"}},
        {"glm/", {"engine"}},                 {"nlohmann/", {"*"}},
        {"gtest/", {}},                       {"gmock/", {}},
        {"benchmark/", {}},
    };
    return table;
}

// "engine/core/Ref.h" -> "engine/core"; "" for a file outside a module folder.
std::string ModuleOf(const std::string& path) {
    // "engine/core/Ref.h" has slashes at 6 and 11, so the first 11 characters are the module.
    // Deeper folders still belong to it, while "engine/Ref.h" has a single slash and gives "".
    const auto first = path.find('/');
    if (first == std::string::npos) return "";
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

// An empty module passes through both helpers: find() gives npos, npos + 1 wraps to 0, and Layer
// and Folder both return "".
std::string Layer(const std::string& module) { return module.substr(0, module.find('/')); }
std::string Folder(const std::string& module) { return module.substr(module.find('/') + 1); }

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

struct Directive {
    std::string header;
    bool quoted;
};

// The header named by an include line ('#', blanks, "include", blanks, then
// "header" or <header>); nullopt for any other line.
std::optional<Directive> ParseInclude(std::string_view line) {
    line = SkipBlanks(line);
    // The first non-blank character must be '#', so an include behind "//" is not counted.
    if (!line.starts_with('#')) return std::nullopt;
    line = SkipBlanks(line.substr(1));
    if (!line.starts_with("include")) return std::nullopt;
    line = SkipBlanks(line.substr(7));
    // Also turns away "include_next" and includes that name a macro, since neither has a quote or
    // '<' here.
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const char close = line.front() == '"' ? '"' : '>';
    const auto end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    // Copies the header out of the view, so the result outlives the line it was read from. What
    // follows the closing mark, such as a comment or '\r', is dropped.
    return Directive{std::string(line.substr(1, end - 1)), close == '"'};
}

// The two-way links the design allows, as the edge that points back.
bool AllowedBackEdge(const std::string& from, const std::string& to) {
    return to == "construction" && (from == "board" || from == "camera" || from == "agents");
}

} // namespace

IncludeRules::IncludeRules(std::map<std::string, std::set<std::string>> engineLinks)
    : engineLinks_(std::move(engineLinks)) {}

std::map<std::string, std::set<std::string>> IncludeRules::ParseLinks(std::string_view text) {
    std::map<std::string, std::set<std::string>> links;
    std::istringstream in{std::string(text)};
    std::string entry;
    while (in >> entry) {
        const auto colon = entry.find(':');
        // Indexing creates the module's entry even when nothing follows the colon. A module listed
        // twice gets the union of both lists.
        std::set<std::string>& deps = links[entry.substr(0, colon)];
        std::istringstream list(colon == std::string::npos ? "" : entry.substr(colon + 1));
        for (std::string dep; std::getline(list, dep, ',');) {
            if (!dep.empty()) deps.insert(dep);
        }
    }
    return links;
}

void IncludeRules::Add(const std::string& path, std::string_view text) {
    const std::string module = ModuleOf(path);
    // Tests, benchmarks and files directly under engine/ or game/ stop here, which is why rows
    // without owners can still be used by tests.
    if (Layer(module) != "engine" && Layer(module) != "game") return;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::optional<Directive> directive = ParseInclude(line);
        if (!directive) continue;
        Include include{path, number, std::move(directive->header), directive->quoted};
        const std::string target = ModuleOf(include.header);
        // An include inside one folder is no edge; it would otherwise count as a cycle of length
        // one.
        if (include.quoted && Layer(module) == "game" && Layer(target) == "game" && target != module) {
            // try_emplace keeps the first include seen for a folder pair and copies it, so this
            // must come before the move below.
            gameEdges_.try_emplace({Folder(module), Folder(target)}, include);
        }
        includes_.push_back(std::move(include));
    }
}

std::vector<std::string> IncludeRules::Check() const {
    std::vector<std::string> violations;
    for (const Include& include : includes_) {
        for (std::string& v : CheckFile(include)) violations.push_back(std::move(v));
    }
    // Cycle violations come after all the per-include ones, sorted by folder pair because
    // gameEdges_ is an ordered map.
    for (std::string& v : CheckGameCycles()) violations.push_back(std::move(v));
    return violations;
}

std::vector<std::string> IncludeRules::CheckFile(const Include& include) const {
    const std::string where = include.file + ":" + std::to_string(include.line) + ": #include " +
                              (include.quoted ? "\"" + include.header + "\"" : "<" + include.header + ">") + ": ";
    const std::string module = ModuleOf(include.file);
    const std::string target = ModuleOf(include.header);
    std::vector<std::string> found;
    if (Layer(module) == "engine" && (Layer(target) == "game" || Layer(target) == "app")) {
        found.push_back(where + "engine code never includes game or app code");
    }
    if (Layer(module) == "engine" && Layer(target) == "engine" && target != module) {
        // Links are not followed further: with "ui:render render:core", ui may not include core. A
        // module without an entry may include no other engine module.
        const auto links = engineLinks_.find(Folder(module));
        if (links == engineLinks_.end() || !links->second.contains(Folder(target))) {
            found.push_back(where + "engine_" + Folder(module) + " does not link engine_" + Folder(target));
        }
    }
    for (const ThirdParty& library : Table()) {
        if (!include.header.starts_with(library.prefix)) continue;
        if (library.owners.contains("*") || library.owners.contains(module) ||
            (library.owners.contains("engine") && Layer(module) == "engine")) {
            continue;
        }
        std::string owners;
        for (const std::string& owner : library.owners) owners += (owners.empty() ? "" : ", ") + owner;
        found.push_back(where + "third-party header outside its wrapper (" +
                        (owners.empty() ? std::string("tests and benchmarks only") : owners) + ")");
    }
    return found;
}

std::vector<std::string> IncludeRules::CheckGameCycles() const {
    std::vector<std::string> found;
    for (const auto& [edge, include] : gameEdges_) {
        const auto& [from, to] = edge;
        // The edge from -> to lies on a cycle exactly when to already leads back to from. Each
        // edge of a cycle is reported: a -> b, b -> c, c -> a gives three lines.
        if (AllowedBackEdge(from, to) || !GameReaches(to, from)) continue;
        found.push_back(include.file + ":" + std::to_string(include.line) + ": #include \"" + include.header +
                        "\": game/" + from + " -> game/" + to +
                        " closes a cycle (game folders depend on each other without cycles; the allowed "
                        "two-way links are board and construction, construction and camera, construction and agents)");
    }
    return found;
}

// Depth-first over the game edges, leaving out the allowed back edges.
bool IncludeRules::GameReaches(const std::string& from, const std::string& to) const {
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string at = open.back();
        open.pop_back();
        if (at == to) return true;
        for (const auto& [edge, include] : gameEdges_) {
            // Without this skip, construction -> board would be reported as soon as board ->
            // construction exists.
            if (edge.first != at || AllowedBackEdge(edge.first, edge.second)) continue;
            // A folder is queued only on first sight, so the search ends even when the edges form
            // loops.
            if (seen.insert(edge.second).second) open.push_back(edge.second);
        }
    }
    return false;
}

} // namespace Marrowick::Wildmere::testing
