#include "game/audio/AudioLink.h"

#include <algorithm>

#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"
#include "game/board/BoardHooks.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(AudioLink, engine::Behaviour,
                     t.Field("speedOfReduction", &AudioLink::speedOfReduction);
                     t.Field("audioMain", &AudioLink::audioMain););

void AudioLink::Play(const std::shared_ptr<engine::SoundClip>& clip) {
    if (_instance && clip) _instance->PlayClip(clip);
}

namespace {
// Sounds of board objects (a decoration's deletion) go through the shared player.
[[maybe_unused]] const bool kBoardSoundHooked = (BoardHooks::onPlaySound = &AudioLink::Play, true);
} // namespace

void AudioLink::Start() {
    audioMain = GetComponent<engine::SoundSource>();
    // An object set up without a source still gets a working ring.
    if (!audioMain) audioMain = sceneObject().AddComponent<engine::SoundSource>();
    for (int i = 0; i < kCreatedSources; ++i) {
        auto* source = sceneObject().AddComponent<engine::SoundSource>();
        // Re-enabling the object must not replay the last sound of each source.
        source->playOnAwake = false;
        _audios.emplace_back(source);
    }
    _audios.push_back(audioMain);
    _backupVolume = audioMain->volume;
    _instance = this;
}

void AudioLink::PlayClip(const std::shared_ptr<engine::SoundClip>& clip) {
    if (_lastAudio && _lastAudio->clip == clip) StartFadeOut(_lastAudio.get());
    engine::Ref<engine::SoundSource> next = _audios.front();
    _audios.pop_front();
    _audios.push_back(next);
    if (!next) return; // a source removed from the object by hand
    StopFadeOut(next.get());
    _lastAudio = next;
    next->volume = _backupVolume;
    next->clip = clip;
    next->Play();
}

void AudioLink::StartFadeOut(engine::SoundSource* source) {
    StopFadeOut(source);
    fades_.emplace_back(source, StartRoutine(FadeOut(source, speedOfReduction)));
}

void AudioLink::StopFadeOut(const engine::SoundSource* source) {
    auto it = std::find_if(fades_.begin(), fades_.end(), [&](const auto& f) { return f.first == source; });
    if (it == fades_.end()) return;
    StopRoutine(it->second);
    fades_.erase(it);
}

engine::Routine AudioLink::FadeOut(engine::Ref<engine::SoundSource> source, float speed) {
    while (source && source->isPlaying() && source->volume > 0.0f) {
        source->volume -= engine::Time::deltaTime() * speed;
        co_await engine::FixedStep{};
    }
}

} // namespace Marrowick::Wildmere
