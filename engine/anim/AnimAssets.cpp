// Loading of animation assets and components from data: controllers and
// clips as resources (JSON), Animator and ClipPlayer fields for templates
// and scenes. A controller's clips not in its own file are clip resources.
#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/Registrar.h"

namespace engine {
namespace {
std::string_view TextOf(const Resources::Source& s) {
    return {reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()};
}

const bool kLoaders = [] {
    Resources::RegisterLoader<Clip>({".json"}, [](const Resources::Source& s) {
        return std::const_pointer_cast<Clip>(Clip::Parse(TextOf(s), s.file.string()));
    });
    Resources::RegisterLoader<AnimationController>({".json"}, [](const Resources::Source& s) {
        auto resolver = [](std::string_view name) { return Resources::Load<const Clip>(name); };
        return std::const_pointer_cast<AnimationController>(
            AnimationController::Parse(TextOf(s), s.file.string(), resolver));
    });
    return true;
}();
} // namespace

WM_REFLECT_COMPONENT(Animator, Behaviour,
                     t.Field("speed", &Animator::speed);
                     t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
                     t.Property("controller", &Animator::runtimeAnimatorController,
                                &Animator::setRuntimeAnimatorController););
WM_REFLECT_COMPONENT(ClipPlayer, Behaviour,
                     t.Field("playAutomatically", &ClipPlayer::playAutomatically);
                     t.Property("clips", &ClipPlayer::clips, &ClipPlayer::setClips);
                     t.Property("clip", &ClipPlayer::clip, &ClipPlayer::setClip););

} // namespace engine
