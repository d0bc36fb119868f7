#pragma once
// GameProgram: what the game adds to the program (engine/app/Program): the
// game's sections of the state dump (GameStateDump, AnimalDump), the check of every
// loaded scene's board (BoardSceneCheck) and the automation verbs "undo" and
// "redo" (the open park's history; they fail when there is nothing to undo
// or redo) and the navigation map's "nav" and "route" (NavigationVerbs.h).
//
// Usual order: the program takes Verbs() before parsing a script, makes its
// engine and systems, calls Install() once, then loads the start scene.
#include <vector>

#include "engine/app/ScriptVerbs.h"

namespace Marrowick::Wildmere {

class GameProgram {
public:
    static void Install();
    static std::vector<engine::ScriptVerbs::Verb> Verbs();
};

} // namespace Marrowick::Wildmere
