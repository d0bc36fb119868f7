#include "game/board/GameSettings.h"

namespace Marrowick::Wildmere {

GameSettings& GameSettings::instance() {
    static GameSettings shared;
    return shared;
}

} // namespace Marrowick::Wildmere
