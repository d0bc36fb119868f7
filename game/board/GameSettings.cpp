/*
 * Binds the settings' shared accessor to the per-engine holder, PerEngine.
 */
#include "game/board/GameSettings.h"

#include "game/shared/PerEngine.h"

namespace Marrowick::Wildmere {

GameSettings& GameSettings::instance() { return Marrowick::Tools::PerEngine<GameSettings>::Get(); }

} // namespace Marrowick::Wildmere
