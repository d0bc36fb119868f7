#pragma once
// NullAudioBackend: the silent backend, used where there is no sound device
// (tests, headless runs, CI). It only hands out voice ids; the playing state
// lives in SoundSource, so timing is the same as with sound.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    Voice CreateVoice() override { return nextVoice_++; }
    void DestroyVoice(Voice) override {}
    void Start(Voice, const std::shared_ptr<const SoundClip>&, double) override {}
    void Pause(Voice) override {}
    void Resume(Voice) override {}
    void Stop(Voice) override {}
    void Apply(Voice, const VoiceSettings&) override {}
    void SetListener(const ListenerPose&) override {}
    void Advance(double) override {}

private:
    Voice nextVoice_ = 0;
};

} // namespace engine
