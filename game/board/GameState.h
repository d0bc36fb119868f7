#pragma once
// GameState: base of every component that works only in some game modes.
// Its modes are a bit mask (bit n = mode n). Just before its first update it
// registers with GameMode, which then enables it when one of its modes is
// entered and disables it when one is left. Subclasses set their mask in
// their own Start and then call GameState::Start.
#include "engine/core/Behaviour.h"
#include "game/board/GameMode.h"

namespace Marrowick::Wildmere {

class GameState : public engine::Behaviour {
public:
    /// The mode mask; default MainMenu + PlayMode + DrawingMode.
    int state() const { return _st; }
    /// mask = 2^st.
    void SetState(GameMode::States st);
    /// mask += 2^st (a sum: add each mode once).
    void AddState(GameMode::States st);
    /// mask = 0, then AddState for each.
    void AddStates(const std::vector<GameMode::States>& st);

    virtual void OnStateEnable(GameMode::States previousState);
    virtual void OnStateDisable(GameMode::States nextState);

    int _st = 13;
    /// Switching also (de)activates the whole scene object.
    bool disableGameObjectWithMe = false;

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Marrowick::Wildmere
