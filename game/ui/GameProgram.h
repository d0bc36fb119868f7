#pragma once
// GameProgram: what the game adds to the program (engine/app/Program): the
// game's sections of the state dump (GameStateDump, AnimalDump), the check of every
// loaded scene's board (BoardSceneCheck) and the automation verbs "undo" and
// "redo" (the open park's history; they fail when there is nothing to undo
// or redo) and the navigation map's "nav" and "route" (NavigationVerbs.h).
// It also takes the park to open: --park NAME (a saved park) or
// --template NAME (a new park from a template); a name that gives no park
// ends the program with a message and exit code 3. The cross-promotion
// server's address comes from the environment variable WILDMERE_ADS_SERVER
// (unset: no server, the more-apps page stays empty).
//
// Usual order: the program takes Verbs() before parsing a script, makes its
// engine and systems, calls Install() once, then loads the start scene.
#include <vector>

#include "engine/app/ScriptVerbs.h"

namespace engine {
struct ProgramOptions;
}

namespace Marrowick::Wildmere {

class GameProgram {
public:
    static constexpr const char* kAdsServerVariable = "WILDMERE_ADS_SERVER";

    static void Install();
    /// A saved park (--park) or a new park from a template (--template).
    static void ChooseStartPark(const engine::ProgramOptions& options);
    static std::vector<engine::ScriptVerbs::Verb> Verbs();
};

} // namespace Marrowick::Wildmere
