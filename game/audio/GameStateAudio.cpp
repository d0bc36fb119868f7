/*
 * Ties a source's volume to the game mode through one fade routine at a time. Start records the
 * volume and mutes the source, the mode callbacks choose a level and speed, and the routine moves
 * the volume frame by frame.
 */
#include "game/audio/GameStateAudio.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(GameStateAudio, GameState,
                     t.Field("audioSource", &GameStateAudio::audioSource);
                     t.Field("stateEnable", &GameStateAudio::stateEnable);
                     t.Field("stateDisable", &GameStateAudio::stateDisable););

void GameStateAudio::Start() {
    if (audioSource) {
        initialVolume = audioSource->volume;
        audioSource->volume = 0.0f;
    }
    SetState(stateEnable);
    GameState::Start();
}

// Both reactions leave the component enabled: only the sound follows the mode.
void GameStateAudio::OnStateEnable(GameMode::States) { StartFade(initialVolume, kFadeInSpeed); }

void GameStateAudio::OnStateDisable(GameMode::States nextState) {
    // An unfinished fade stops whatever the next mode is, leaving the volume where it had got to
    // unless a fade-out follows.
    StopRoutine(fade_);
    fade_ = {};
    if (nextState == stateDisable) StartFade(0.0f, kFadeOutSpeed);
}

void GameStateAudio::StartFade(float to, float speed) {
    StopRoutine(fade_);
    fade_ = {};
    if (!audioSource) return;
    // Starting from the current volume lets a fade take over from an interrupted one without a
    // jump.
    fade_ = StartRoutine(ChangeAudio(this, audioSource->volume, to, speed));
}

engine::Routine GameStateAudio::ChangeAudio(GameStateAudio* self, float from, float to, float speed) {
    engine::Ref<engine::SoundSource> source = self->audioSource;
    float i = 0.0f;
    if (!source->isPlaying()) {
        source->volume = 0.0f;
        source->Play();
    }
    do {
        i += engine::Time::deltaTime() * speed;
        source->volume = engine::math::SmoothStep(from, to, i);
        co_await engine::EndOfFrame{};
        // The source may be destroyed during the wait, so it is checked before being used again.
        if (!source) co_return;
    } while (i <= 1.0f);
    if (to < self->initialVolume) source->Stop();
}

} // namespace Marrowick::Wildmere
