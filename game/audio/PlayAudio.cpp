/*
 * Plays a remembered clip on a source, through methods that can also be called by message name.
 * The clip field is only a request: the methods that change it store it here, and Play alone puts
 * it on the source.
 */
#include "game/audio/PlayAudio.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(PlayAudio, engine::Behaviour,
                     t.Field("audioSource", &PlayAudio::audioSource);
                     t.Field("clip", &PlayAudio::clip);
                     t.Message("Play", &PlayAudio::Play);
                     t.Message("ChangeClipAndPlay", &PlayAudio::ChangeClipAndPlay);
                     t.Message("SafePlay", &PlayAudio::SafePlay);
                     t.Message("ChangeClipAndSafePlay", &PlayAudio::ChangeClipAndSafePlay);
                     t.Message("ChangeClip", &PlayAudio::ChangeClip);
                     t.Message("OnlyPlayOnce", &PlayAudio::OnlyPlayOnce);
                     t.Message("RemoveOnlyPlayOnceProtection", &PlayAudio::RemoveOnlyPlayOnceProtection););

void PlayAudio::Play() {
    if (!audioSource) return;
    if (audioSource->clip != clip) audioSource->clip = clip;
    audioSource->Play();
}

void PlayAudio::ChangeClipAndPlay(std::shared_ptr<engine::SoundClip> newClip) {
    clip = std::move(newClip);
    Play();
}

void PlayAudio::SafePlay() {
    // Leaves the source's clip untouched, so a newly chosen clip must go through Play once before
    // this can start it.
    if (audioSource && !audioSource->isPlaying() && audioSource->clip == clip) audioSource->Play();
}

void PlayAudio::ChangeClipAndSafePlay(std::shared_ptr<engine::SoundClip> newClip) {
    clip = std::move(newClip);
    SafePlay();
}

void PlayAudio::ChangeClip(std::shared_ptr<engine::SoundClip> newClip) { clip = std::move(newClip); }

void PlayAudio::OnlyPlayOnce(std::shared_ptr<engine::SoundClip> newClip) {
    // Only the latest clip is remembered: A, A plays once, but A, B, A plays three times. A null
    // clip equals an empty record and returns here.
    if (newClip == _allreadyPlayer) return;
    clip = newClip;
    Play();
    _allreadyPlayer = std::move(newClip);
}

void PlayAudio::RemoveOnlyPlayOnceProtection() { _allreadyPlayer.reset(); }

} // namespace Marrowick::Wildmere
