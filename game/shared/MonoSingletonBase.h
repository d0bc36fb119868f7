#pragma once
// MonoSingletonBase: the non-template part of every component singleton
// (MonoSingleton<T>): whether the registry holds this instance, and the
// process-wide flag that stops new singletons once the application quits.
#include "engine/core/Behaviour.h"

namespace Marrowick::Tools {

class MonoSingletonBase : public engine::Behaviour {
public:
    /// True once the registry holds this instance.
    bool managedItem = false;
    /// Set when the application is quitting; from then on no component
    /// singleton is created. Tests that quit set it back to false.
    static inline bool quit = false;

    /// The application-quit reaction: sets `quit`.
    static void OnApplicationQuit();
    /// Sets `quit` if the engine has been asked to quit; returns `quit`.
    static bool Quitting();
};

} // namespace Marrowick::Tools
