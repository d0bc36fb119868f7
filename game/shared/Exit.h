#pragma once
// Exit: the back-button dispatcher, a component singleton living in the
// loaded scene (made on demand, so each scene starts with an empty stack).
//
// Targets (IBackButtonRegister) push themselves with Add when enabled. Once
// per frame, after the ordinary updates, a back press (escape key by code or
// name, or the "Cancel" button) pops the most recent target and calls its
// ToResolve(); with an empty stack it calls Execute(), which quits.
// Entries whose target has been destroyed are dropped, never resolved.
#include <vector>

#include "engine/core/Ref.h"
#include "game/shared/IBackButtonRegister.h"
#include "game/shared/MonoSingleton.h"

namespace Marrowick::Tools {

class Exit : public MonoSingleton<Exit> {
public:
    static constexpr const char* kExitMessage = "Exit application by user request";

    /// Pushes `toRegister` (no check for duplicates; null ignored).
    void Add(IBackButtonRegister* toRegister);
    /// Pops `toUnRegister` without resolving it if it is on top; else nothing.
    void UnRegister(IBackButtonRegister* toUnRegister);
    /// Pops `toUnRegister` and resolves it if it is on top; else nothing.
    void ClickAutoResolve(IBackButtonRegister* toUnRegister);

    void Init() override;
    /// What a back press does with an empty stack: ExitApps().
    virtual void Execute();
    /// Logs kExitMessage and asks the engine to quit.
    static void ExitApps();

    /// The stack, bottom first; an entry whose target is gone reads null.
    std::vector<engine::Ref<IBackButtonRegister>> toInterract;

protected:
    void LateUpdate() override;

private:
    static bool BackPressed();
    /// Drops entries of destroyed targets from the top; the live top or null.
    IBackButtonRegister* Top();
};

} // namespace Marrowick::Tools
