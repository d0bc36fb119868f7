#pragma once
// PlayAudioTouch: a touch plays `clip` on the object's sound source at a
// random pitch in [pitchMin, pitchMax].
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class SoundClip;
class SoundSource;
} // namespace engine

namespace Marrowick::Wildmere {

class PlayAudioTouch : public Touchable {
public:
    bool OnTouch() override;
    /// What a touch does.
    void ForcePlaySound();

    std::vector<GameMode::States> gameState;
    std::shared_ptr<engine::SoundClip> clip;
    float pitchMin = 0.8f;
    float pitchMax = 1.2f;

protected:
    void Start() override;

    engine::Ref<engine::SoundSource> pAudio;
};

} // namespace Marrowick::Wildmere
