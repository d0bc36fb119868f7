#pragma once
// GameProgram: what the game adds to the program (engine/app/Program): the
// game's sections of the state dump (GameStateDump) and the check of every
// loaded scene's board (BoardSceneCheck).
//
// Usual order: the program makes its engine and systems, calls Install()
// once, then loads the start scene.
namespace Marrowick::Wildmere {

class GameProgram {
public:
    static void Install();
};

} // namespace Marrowick::Wildmere
