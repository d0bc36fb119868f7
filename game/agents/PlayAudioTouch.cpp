/*
 * Plays a sound with a slightly different pitch on each touch. Start looks up the source on the
 * same object, and OnTouch goes through ForcePlaySound, which other code can call directly;
 * without a source nothing plays.
 */
#include "game/agents/PlayAudioTouch.h"

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(PlayAudioTouch, Touchable, t.Field("gameState", &PlayAudioTouch::gameState);
                     t.Field("clip", &PlayAudioTouch::clip); t.Field("pitchMin", &PlayAudioTouch::pitchMin);
                     t.Field("pitchMax", &PlayAudioTouch::pitchMax););

void PlayAudioTouch::Start() {
    AddStates(gameState);
    pAudio = GetComponent<engine::SoundSource>();
    Touchable::Start();
}

bool PlayAudioTouch::OnTouch() {
    ForcePlaySound();
    return false;
}

void PlayAudioTouch::ForcePlaySound() {
    if (!pAudio) return;
    // Set before every play, so this clip sounds even if the source was given another one in
    // between.
    pAudio->clip = clip;
    pAudio->pitch = engine::Random::Range(pitchMin, pitchMax);
    pAudio->Play();
}

} // namespace Marrowick::Wildmere
