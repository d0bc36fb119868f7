#pragma once
// particleSoundEmit: sounds for a particle effect. Every frame it compares
// the live particle count of `PS` with the last frame's: fewer plays
// `OnDeathSound`, more plays `OnBirthSound`, each at a random pitch in
// lowPitchRange..highPitchRange. At most one sound per frame.
#include "engine/audio/SoundSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Marrowick::Wildmere {

class particleSoundEmit : public engine::Behaviour {
public:
    engine::Ref<engine::SoundSource> OnBirthSound;
    engine::Ref<engine::SoundSource> OnDeathSound;
    /// Pitch factors, kept within SoundSource::kMinPitch..kMaxPitch by the source.
    float lowPitchRange = 0.5f;
    float highPitchRange = 1.5f;
    engine::Ref<engine::ParticleSystem> PS;
    /// Live particles in the last frame and in this one.
    int _numberOfParticles = 0;
    int count = 0;

protected:
    void Update() override;

private:
    void PlayAtRandomPitch(engine::SoundSource* source) const;
};

} // namespace Marrowick::Wildmere
