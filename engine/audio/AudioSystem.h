#pragma once
// AudioSystem: owns the sound output and steps every SoundSource and the
// SoundListener once per frame.
//
// Usual order: Engine::current().GetOrAddSystem<AudioSystem>() (made on
// first use; SoundSource and SoundListener do this themselves) opens the
// output named by the environment (Options::FromEnvironment). A program
// that wants sound calls Open({Backend::Device}); a headless run may call
// Open({Backend::File, "out.wav"}) to record what would be heard. Sources
// keep playing across Open: each is moved to the new output at its current
// position.
//
// Timing: a source's playing state follows the game's scaled clock on every
// output, silent or not. At the end of each frame (EndFrame) each playing
// source advances by the frame's scaled deltaTime times its pitch, so a clip
// of length L at pitch p stops playing L/p seconds of game time after Play.
// The output itself mixes in real time (a recording gets the frame's
// unscaled time), so with a time scale other than 1 the two part ways
// until the source is next started or stopped.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioBackend;
class SoundListener;
class SoundSource;

class AudioSystem final : public EngineSystem {
public:
    enum class Backend {
        Null,    ///< silent; timing as with sound (tests, CI, headless)
        Device,  ///< the system's sound device; silent (Null) when there is none
        File,    ///< mixes into a WAV file (stereo 16-bit 44100 Hz) at Options::path
    };
    struct Options {
        Options() = default;
        Options(Backend backend, std::filesystem::path path = {}) : backend(backend), path(std::move(path)) {}

        Backend backend = Backend::Null;
        std::filesystem::path path;  ///< the WAV file for Backend::File

        /// WM_AUDIO = "null" (or unset), "device" or "file"; WM_AUDIO_FILE =
        /// the WAV path for "file". An unknown value logs a warning and gives Null.
        static Options FromEnvironment();
    };

    AudioSystem();
    ~AudioSystem() override;

    /// Closes the current output (a recording is then complete) and opens
    /// the one asked for. When it cannot be opened, logs why and falls back
    /// to Null; returns whether the asked-for output is open.
    bool Open(const Options& options);
    /// The output in use.
    Backend backend() const { return active_; }

    void EndFrame() override;

private:
    // SoundSource and SoundListener register while they are enabled.
    friend class SoundSource;
    friend class SoundListener;
    AudioBackend& output() { return *output_; }
    void Register(SoundSource& source);
    void Unregister(SoundSource& source);
    void Register(SoundListener& listener);
    void Unregister(SoundListener& listener);
    void UpdateListener();

    std::unique_ptr<AudioBackend> output_;
    Backend active_ = Backend::Null;
    std::vector<Ref<SoundSource>> sources_;
    /// The first one hears; the others wait their turn.
    std::vector<Ref<SoundListener>> listeners_;
};

} // namespace engine
