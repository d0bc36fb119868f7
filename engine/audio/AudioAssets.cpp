// Loading of sound from data: clips as resources ("Audio/pop" finds
// Resources/Audio/pop.wav or .ogg), SoundSource fields for templates and
// scenes.
#include <span>

#include "engine/assets/AssetCodec.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/reflect/Registrar.h"

namespace engine {
namespace {
// The constant exists for its initialiser: the lambda runs during static initialisation, so the
// loader registers itself without a call from elsewhere.
const bool kLoader = [] {
    Resources::RegisterLoader<SoundClip>({".wav", ".ogg", ".flac"}, [](const Resources::Source& s) {
        // The resource path becomes the clip's name and stays so, whereas SoundClip::Load shortens
        // the name to the file's stem. A clip that cannot be decoded comes back as null, already
        // logged.
        return SoundClip::LoadFromMemory(std::as_bytes(std::span(s.bytes)), s.path);
    });
    return true;
}();
} // namespace

// The quoted names are separate from the members, so renaming a member need not change the name
// used in data.
WM_REFLECT_COMPONENT(SoundSource, Behaviour,
                     t.Field("clip", &SoundSource::clip); t.Field("volume", &SoundSource::volume);
                     t.Field("pitch", &SoundSource::pitch); t.Field("loop", &SoundSource::loop);
                     t.Field("playOnAwake", &SoundSource::playOnAwake); t.Field("spatial", &SoundSource::spatial);
                     t.Field("minDistance", &SoundSource::minDistance);
                     t.Field("maxDistance", &SoundSource::maxDistance););
WM_REFLECT_COMPONENT(SoundListener, Behaviour);

} // namespace engine
