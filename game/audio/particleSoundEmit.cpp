/*
 * Derives birth and death sounds by polling a particle count. Only the net change is seen, so
 * births and deaths that balance out between two frames make no sound.
 */
#include "game/audio/particleSoundEmit.h"

#include "engine/core/Random.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(particleSoundEmit, engine::Behaviour,
                     t.Field("OnBirthSound", &particleSoundEmit::OnBirthSound);
                     t.Field("OnDeathSound", &particleSoundEmit::OnDeathSound);
                     t.Field("lowPitchRange", &particleSoundEmit::lowPitchRange);
                     t.Field("highPitchRange", &particleSoundEmit::highPitchRange);
                     t.Field("PS", &particleSoundEmit::PS););

void particleSoundEmit::Update() {
    if ((!OnBirthSound && !OnDeathSound) || !PS) return;
    count = PS->particleCount();
    // The size of the change does not matter: a drop from 5 to 3 plays one sound.
    if (count < _numberOfParticles) PlayAtRandomPitch(OnDeathSound.get());
    else if (count > _numberOfParticles) PlayAtRandomPitch(OnBirthSound.get());
    // Stored after the comparison, as the next frame's reference; the early return above leaves it
    // as it was.
    _numberOfParticles = count;
}

// A scene that sets only one of the two sources simply stays silent for the other.
void particleSoundEmit::PlayAtRandomPitch(engine::SoundSource* source) const {
    if (!source) return;
    source->pitch = engine::Random::Range(lowPitchRange, highPitchRange);
    source->Play();
}

} // namespace Marrowick::Wildmere
