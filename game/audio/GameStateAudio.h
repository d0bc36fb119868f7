#pragma once
// GameStateAudio: a sound (music, ambience) heard in one game mode. It
// registers for `stateEnable` only and stays enabled whatever the mode: on
// entering `stateEnable` it fades `audioSource` in to its starting volume in
// about a second; on leaving it for `stateDisable` it fades it out in about
// half a second and stops it; leaving for any other mode changes nothing.
// A new fade replaces the running one.
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "game/board/GameState.h"

namespace Marrowick::Wildmere {

class GameStateAudio : public GameState {
public:
    static constexpr float kFadeInSpeed = 1.0f;
    static constexpr float kFadeOutSpeed = 2.0f;

    void OnStateEnable(GameMode::States previousState) override;
    void OnStateDisable(GameMode::States nextState) override;

    /// Required, set in the scene.
    engine::Ref<engine::SoundSource> audioSource;
    GameMode::States stateEnable = GameMode::States::PlayMode;
    GameMode::States stateDisable = GameMode::States::EditMode;
    /// The source's volume at Start (0..1): the level faded in to.
    float initialVolume = 0.0f;

protected:
    void Start() override;

private:
    void StartFade(float to, float speed);
    /// Moves the volume from `from` to `to` along a smoothstep curve, `speed`
    /// of the way per second; stops the source when fading below initialVolume.
    static engine::Routine ChangeAudio(GameStateAudio* self, float from, float to, float speed);

    engine::RoutineHandle fade_;
};

} // namespace Marrowick::Wildmere
