#include "game/ui/GameProgram.h"

#include "game/services/GameStateDump.h"
#include "game/ui/BoardSceneCheck.h"

namespace Marrowick::Wildmere {

void GameProgram::Install() {
    GameStateDump::Register();
    BoardSceneCheck::Install();
}

} // namespace Marrowick::Wildmere
