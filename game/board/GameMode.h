#pragma once
// GameMode: the one game-wide mode (playing, editing, painting, dragging...)
// and, per mode, the GameState components that are switched on in it.
//
// The instance lives as long as the Engine, across scene loads; components
// register just before their first update and leave when destroyed.
// ChangeState walks the lists by position, re-reading their length, so a
// handler may change the mode again or (un)register components.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Tools {
template <class T> class PerEngine;
}

namespace Marrowick::Wildmere {

class GameState;

class GameMode {
public:
    enum class States : int {
        MainMenu = 0,
        EditMode = 1,
        PlayMode = 2,
        DrawingMode = 3,
        EraseMode = 4,
        DeleteMode = 5,
        DragMode = 6,
        PaintMode = 7,
        DragModeTile = 8,
        DragModeGUI = 9,
        DragCharacter = 10,
        UpRailMode = 11,
        DownRailMode = 12,
        Count = 13,
    };
    static constexpr int kModeCount = static_cast<int>(States::Count);

    static GameMode& instance();

    States currentState() const { return _st; }
    void ChangeState(States nextState);
    void OnStateEnable(States previousState);
    void OnStateDisable(States nextState);
    void RegisterState(GameState* obj);
    void UnRegisterState(GameState* obj);
    /// Brings the first GameState of `ob` (if any) in line with the mode.
    void RefreshObject(engine::SceneObject* ob);

    States defaultState = States::PlayMode;
    /// linkObjects[n]: components registered for mode n, in order.
    std::vector<std::vector<engine::Ref<GameState>>> linkObjects;

    /// The name of a mode ("PlayMode") from the reflection registry, for
    /// logs and the state dump; an unnamed value reads as its number.
    static std::string Name(States state);

private:
    friend class Marrowick::Tools::PerEngine<GameMode>;
    GameMode();
    void Refresh(GameState& obj);

    States _st;
};

} // namespace Marrowick::Wildmere
