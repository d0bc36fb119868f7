#include "game/shared/MonoSingletonBase.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(MonoSingletonBase, engine::Behaviour, );

void MonoSingletonBase::OnApplicationQuit() { quit = true; }

// The engine has no quit notification: a quit request is the moment the
// application starts quitting (the frame loop ends after that frame).
bool MonoSingletonBase::Quitting() {
    if (engine::Application::quitRequested()) OnApplicationQuit();
    return quit;
}

} // namespace Marrowick::Tools
