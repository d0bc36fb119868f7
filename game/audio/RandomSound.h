#pragma once
// RandomSound: plays a clip drawn uniformly from `audioClipPool` on
// `audioSource` (wired to buttons and animation events).
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class RandomSound : public engine::Behaviour {
public:
    /// Nothing with no source or an empty pool.
    void ChangeAudioClipAndPlay();

    engine::Ref<engine::SoundSource> audioSource;
    std::vector<std::shared_ptr<engine::SoundClip>> audioClipPool;
};

} // namespace Marrowick::Wildmere
