/*
 * Keeps the listener registered with the AudioSystem while enabled, creating that system if
 * needed; leaving twice is possible, on disable and again on destruction.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

SoundListener::~SoundListener() { Leave(); }

void SoundListener::OnEnable() { Engine::current().GetOrAddSystem<AudioSystem>().Register(*this); }

void SoundListener::OnDisable() { Leave(); }

void SoundListener::Leave() {
    if (!Engine::exists()) return;
    if (AudioSystem* system = Engine::current().FindSystem<AudioSystem>()) system->Unregister(*this);
}

} // namespace engine
