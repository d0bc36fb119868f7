// The include rules on the source tree, and on small made-up trees that
// break each rule once.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/architecture/IncludeRules.h"

namespace Marrowick::Wildmere::testing {
namespace {

namespace fs = std::filesystem;

// The failure text for the tests, one violation per line; the case test also searches it for the
// expected part.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Runs the rules on the real source tree. WM_ENGINE_LINKS has to be text that ParseLinks can read,
// and WM_SOURCE_DIR the folder that holds engine and game.
TEST(IncludeRulesTest, SourceTreeKeepsTheLayering) {
    IncludeRules rules(IncludeRules::ParseLinks(WM_ENGINE_LINKS));
    const fs::path root(WM_SOURCE_DIR);
    int files = 0;
    for (const char* top : {"engine", "game"}) {
        // The iteration order is unspecified, so the include named for a game edge may differ
        // between machines, but whether a violation exists does not.
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The path has to be relative to the root and use forward slashes, because Add reads
            // the module from its first two folders; generic_string gives that form on Windows
            // too.
            rules.Add(fs::relative(entry.path(), root).generic_string(), text.str());
            ++files;
        }
    }
    // Without this a scan that found next to no files would pass, as no includes means no
    // violations.
    EXPECT_GT(files, 100);
    const std::vector<std::string> violations = rules.Check();
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

struct Case {
    const char* name;
    // Pairs of path and file text, added in this order. For a game edge made twice, the earlier
    // source is the one named.
    std::vector<std::pair<std::string, std::string>> sources;
    /// A part of the text of one of the violations (none expected: empty).
    std::string violation;
    /// How many violations: every edge of a cycle is one.
    std::size_t count;
};

class IncludeRulesCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(IncludeRulesCaseTest, FindsExactlyTheBrokenRule) {
    // Here routine links nothing, core and render have one link each, and ui links two modules.
    IncludeRules rules(IncludeRules::ParseLinks("core:routine routine: render:core ui:core,render"));
    for (const auto& [path, text] : GetParam().sources) rules.Add(path, text);
    const std::vector<std::string> violations = rules.Check();
    // The exact count catches extra violations that a search for the expected text would miss.
    EXPECT_EQ(violations.size(), GetParam().count) << Joined(violations);
    // With none expected there is no message to look for, and the count alone decides.
    if (GetParam().count > 0) {
        EXPECT_NE(Joined(violations).find(GetParam().violation), std::string::npos) << Joined(violations);
    }
}

// The cycle cases count edges. In CycleThroughTheAllowedPair, construction -> audio and audio ->
// construction each lead back to their start, which makes two. board -> construction is exempt,
// and construction -> board is not reported because the only way back from board is that exempt
// edge. GameLongChain has three edges but no way back, so it gives none. EngineModuleNotLinked
// also covers blanks around '#' and a line number above 1.
const Case kCases[] = {
    {"EngineToGame",
     {{"engine/core/A.cpp", "#include \"engine/core/A.h\"\n#include \"game/board/Grid.h\"\n"}},
     "engine/core/A.cpp:2: #include \"game/board/Grid.h\": engine code never includes game or app code", 1},
    {"EngineToApp", {{"engine/render/A.cpp", "#include \"app/wildmere/Demo.h\"\n"}}, "never includes game or app", 1},
    {"EngineModuleNotLinked",
     {{"engine/core/A.h", "#pragma once\n  #  include \"engine/render/Mesh.h\"\n"}},
     "engine/core/A.h:2: #include \"engine/render/Mesh.h\": engine_core does not link engine_render", 1},
    {"EngineModuleLinked", {{"engine/ui/A.h", "#include \"engine/render/Mesh.h\"\n#include \"engine/core/Ref.h\"\n"}}, "", 0},
    {"BulletInGame", {{"game/board/A.cpp", "#include <btBulletDynamicsCommon.h>\n"}},
     "game/board/A.cpp:1: #include <btBulletDynamicsCommon.h>: third-party header outside its wrapper (engine/physics)", 1},
    {"SdlInEngineCore", {{"engine/core/A.cpp", "#include <SDL.h>\n"}}, "outside its wrapper", 1},
    {"SdlInEngineInput", {{"engine/input/A.cpp", "#include <SDL.h>\n"}}, "", 0},
    {"GlmInGame", {{"game/camera/A.cpp", "#include <glm/glm.hpp>\n"}}, "outside its wrapper (engine)", 1},
    {"JsonAnywhere", {{"game/services/A.cpp", "#include <nlohmann/json.hpp>\n"}}, "", 0},
    {"GoogleTestInEngine", {{"engine/core/A.cpp", "#include <gtest/gtest.h>\n"}}, "tests and benchmarks only", 1},
    {"GameTwoWayPair",
     {{"game/board/A.cpp", "#include \"game/camera/B.h\"\n"}, {"game/camera/B.cpp", "#include \"game/board/A.h\"\n"}},
     "game/board/A.cpp:1: #include \"game/camera/B.h\": game/board -> game/camera closes a cycle", 2},
    {"GameLongChain",
     {{"game/audio/A.cpp", "#include \"game/board/B.h\"\n"},
      {"game/board/B.cpp", "#include \"game/ui/C.h\"\n"},
      {"game/ui/C.cpp", "#include \"game/services/D.h\"\n"}},
     "", 0},
    {"GameThreeWayCycle",
     {{"game/audio/A.cpp", "#include \"game/board/B.h\"\n"},
      {"game/board/B.cpp", "#include \"game/ui/C.h\"\n"},
      {"game/ui/C.cpp", "#include \"game/audio/D.h\"\n"}},
     "game/ui -> game/audio closes a cycle", 3},
    {"BoardAndPainter",
     {{"game/board/Tile.cpp", "#include \"game/construction/PaintGrid.h\"\n"},
      {"game/construction/PaintGrid.cpp", "#include \"game/board/Tile.h\"\n"}},
     "", 0},
    {"PlacementAndCamera",
     {{"game/camera/A.cpp", "#include \"game/construction/Placement.h\"\n"},
      {"game/construction/Placement.cpp", "#include \"game/camera/A.h\"\n"}},
     "", 0},
    {"CycleThroughTheAllowedPair",
     {{"game/board/Tile.cpp", "#include \"game/construction/PaintGrid.h\"\n"},
      {"game/construction/PaintGrid.cpp", "#include \"game/board/Tile.h\"\n#include \"game/audio/A.h\"\n"},
      {"game/audio/A.cpp", "#include \"game/construction/PaintGrid.h\"\n"}},
     "game/audio -> game/construction closes a cycle", 2},
    {"OutsideEngineAndGame", {{"tests/core/A.cpp", "#include \"game/board/Grid.h\"\n#include <SDL.h>\n"}}, "", 0},
};

// GoogleTest builds the test names from these strings, so they must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, IncludeRulesCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Marrowick::Wildmere::testing
