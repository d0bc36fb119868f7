#include "game/shared/Exit.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(Exit, MonoSingletonBase,
                     t.Message("Execute", &Exit::Execute);
                     t.Message("ClickAutoResolve", &Exit::ClickAutoResolve););

void Exit::Add(IBackButtonRegister* toRegister) {
    if (toRegister) toInterract.emplace_back(toRegister);
}

void Exit::UnRegister(IBackButtonRegister* toUnRegister) {
    if (toUnRegister && Top() == toUnRegister) toInterract.pop_back();
}

void Exit::ClickAutoResolve(IBackButtonRegister* toUnRegister) {
    if (!toUnRegister || Top() != toUnRegister) return;
    toInterract.pop_back();
    toUnRegister->ToResolve();
}

// The engine's input sources already report the device back key as escape
// and never close the application on it, so nothing needs switching off.
void Exit::Init() { MonoSingleton<Exit>::Init(); }

void Exit::Execute() { ExitApps(); }

void Exit::ExitApps() {
    engine::Log::Info(kExitMessage);
    engine::Application::Quit();
}

void Exit::LateUpdate() {
    if (!BackPressed()) return;
    IBackButtonRegister* top = Top();
    if (!top) {
        Execute();
        return;
    }
    toInterract.pop_back();
    top->ToResolve();
}

bool Exit::BackPressed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetButtonDown("Cancel") ||
           engine::Input::GetKeyDown("escape");
}

// A target destroyed while on the stack (its panel went away) has nothing
// left to undo: the press goes to the next live target instead of being lost.
IBackButtonRegister* Exit::Top() {
    while (!toInterract.empty() && (!toInterract.back() || toInterract.back()->destroying())) {
        toInterract.pop_back();
    }
    return toInterract.empty() ? nullptr : toInterract.back().get();
}

} // namespace Marrowick::Tools
