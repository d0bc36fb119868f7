#pragma once
// IncludeRules: the layering rules of docs/ARCHITECTURE.md checked on the
// #include lines of engine/ and game/ sources.
//
// Usage: Add every source (path relative to the source tree, text), then
// Check(). Rules, each violation naming the file, its line, the include and
// the rule:
//  - engine code never includes game or app code;
//  - a third-party header appears only in its wrapper (kThirdParty);
//  - an engine module includes only its own headers and those of the engine
//    libraries it links directly (`engineLinks`);
//  - game folders include each other without cycles, except through the two
//    two-way links the design names (the board and the painter, placement and
//    the camera): board -> construction and camera -> construction are the
//    allowed back edges, and every other edge must not close a cycle.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowick::Wildmere::testing {

class IncludeRules {
public:
    /// `engineLinks`: for each engine module ("core"), the modules it links.
    explicit IncludeRules(std::map<std::string, std::set<std::string>> engineLinks);

    /// Parses "core:routine render:core,platform ..." (modules without links end in ':').
    static std::map<std::string, std::set<std::string>> ParseLinks(std::string_view text);

    /// Records the includes of `path` ("engine/core/Ref.h"); other paths are ignored.
    void Add(const std::string& path, std::string_view text);
    /// One line per violation, in the order the sources were added.
    std::vector<std::string> Check() const;

private:
    struct Include {
        std::string file;
        int line;
        std::string header;
        bool quoted;
    };

    std::vector<std::string> CheckFile(const Include& include) const;
    std::vector<std::string> CheckGameCycles() const;
    bool GameReaches(const std::string& from, const std::string& to) const;

    std::map<std::string, std::set<std::string>> engineLinks_;
    std::vector<Include> includes_;
    /// Game folder edges (ordered), each with the first include that makes it.
    std::map<std::pair<std::string, std::string>, Include> gameEdges_;
};

} // namespace Marrowick::Wildmere::testing
