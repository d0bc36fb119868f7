/*
 * Starts a randomly chosen clip each time it is asked, replacing the one the source held.
 */
#include "game/audio/RandomSound.h"

#include "engine/assets/AssetCodec.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RandomSound, engine::Behaviour,
                     t.Field("audioSource", &RandomSound::audioSource);
                     t.Field("audioClipPool", &RandomSound::audioClipPool);
                     t.Message("ChangeAudioClipAndPlay", &RandomSound::ChangeAudioClipAndPlay););

void RandomSound::ChangeAudioClipAndPlay() {
    if (!audioSource || audioClipPool.empty()) return;
    // The index is valid only if Range leaves out its upper bound: with 3 clips it receives 0 and
    // 3 and must answer 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(audioClipPool.size()));
    audioSource->clip = audioClipPool[static_cast<std::size_t>(index)];
    audioSource->Play();
}

} // namespace Marrowick::Wildmere
