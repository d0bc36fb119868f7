/*
 * Keeps one output open and passes it to the registered sources and the listener. Open swaps the
 * output while sources stay registered, and puts a silent backend in place when none could be
 * opened, so output_ is set from the constructor on. Each EndFrame steps the sources by scaled
 * time, then places the listener, then lets the output advance by unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Null stands for silence, whether asked for or forced by a failure; Open turns it into a
// NullAudioBackend.
std::unique_ptr<AudioBackend> OpenBackend(const AudioSystem::Options& options) {
    switch (options.backend) {
    case AudioSystem::Backend::Null: return nullptr;
    case AudioSystem::Backend::Device: return OpenAlBackend::OpenDevice();
    case AudioSystem::Backend::File:
        if (options.path.empty()) {
            Log::Error("Audio: recording to a file needs a path");
            return nullptr;
        }
        return OpenAlBackend::OpenRecorder(options.path);
    }
    return nullptr;
}

// Also sweeps out references whose object is already gone.
template <class T> void EraseRef(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&item](const Ref<T>& ref) { return !ref || ref.get() == &item; });
}

} // namespace

AudioSystem::Options AudioSystem::Options::FromEnvironment() {
    Options options;
    const char* backend = std::getenv("WM_AUDIO");
    const std::string name = backend ? backend : "null";
    if (name == "device") {
        options.backend = Backend::Device;
    } else if (name == "file") {
        options.backend = Backend::File;
        const char* path = std::getenv("WM_AUDIO_FILE");
        // An unset path becomes empty, which OpenBackend refuses with an error.
        options.path = path ? path : "";
    } else if (name != "null") {
        Log::Warning("Audio: unknown WM_AUDIO '" + name + "' (null, device or file); playing silently");
    }
    return options;
}

AudioSystem::AudioSystem() { Open(Options::FromEnvironment()); }

// Sources and listeners are gone by now: the engine frees its scenes before its systems.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::Open(const Options& options) {
    // One OpenAL output at a time: the old one closes before the new one opens.
    output_.reset();
    output_ = OpenBackend(options);
    // Asking for Null therefore counts as success, while Device without a sound device ends as
    // Null and makes Open return false.
    active_ = output_ ? options.backend : Backend::Null;
    if (!output_) output_ = std::make_unique<NullAudioBackend>();
    for (const Ref<SoundSource>& ref : sources_) {
        // The old output and its voices are already destroyed here, so MoveTo is given just the
        // new one.
        if (SoundSource* source = ref.get()) source->MoveTo(*output_);
    }
    return active_ == options.backend;
}

void AudioSystem::EndFrame() {
    const TimeState& time = Engine::current().time();
    for (const Ref<SoundSource>& ref : sources_) {
        if (SoundSource* source = ref.get()) source->Advance(time.deltaTime, *output_);
    }
    UpdateListener();
    // This comes last because a recording is mixed inside Advance: the samples must reflect this
    // frame's sources and listener, not those of the frame before.
    output_->Advance(time.unscaledDeltaTime);
}

void AudioSystem::Register(SoundSource& source) {
    sources_.emplace_back(&source);
    source.MoveTo(*output_);
}

void AudioSystem::Unregister(SoundSource& source) {
    source.Release(*output_);
    EraseRef(sources_, source);
}

void AudioSystem::Register(SoundListener& listener) {
    listeners_.emplace_back(&listener);
    if (listeners_.size() > 1) {
        Log::Warning("There are " + std::to_string(listeners_.size()) +
                     " sound listeners in the scene. Only the first one enabled is heard.");
    }
}

void AudioSystem::Unregister(SoundListener& listener) { EraseRef(listeners_, listener); }

void AudioSystem::UpdateListener() {
    // With no listener the default pose is sent: at the origin, facing +z.
    ListenerPose pose;
    if (!listeners_.empty()) {
        if (const SoundListener* listener = listeners_.front().get()) {
            const Transform& transform = listener->transform();
            pose = {transform.position(), transform.forward(), transform.up()};
        }
    }
    output_->SetListener(pose);
}

} // namespace engine
