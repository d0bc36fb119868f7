/*
 * Builds an object's touch behaviour from separate components, so that one set of fields
 * configures up to four of them. Each block that is switched on adds a component to this object
 * and copies its settings and the shared gameState list into it. No link is kept afterwards, so
 * later changes to these fields do not reach reactions already added. Nothing checks for an
 * earlier call either: a second Compose asks for the same components again.
 */
#include "game/agents/TouchCafe.h"

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/PlayAnimationTouch.h"
#include "game/agents/PlayAudioTouch.h"
#include "game/agents/RotateTouch.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(TouchCafe, engine::Behaviour, t.Field("useSquash", &TouchCafe::useSquash);
                     t.Field("useRotation", &TouchCafe::useRotation); t.Field("useSound", &TouchCafe::useSound);
                     t.Field("useAnim", &TouchCafe::useAnim); t.Field("target", &TouchCafe::target);
                     t.Field("gameState", &TouchCafe::gameState);
                     t.Field("elasticitySquash", &TouchCafe::elasticitySquash);
                     t.Field("amplitudeMinSquach", &TouchCafe::amplitudeMinSquach);
                     t.Field("amplitudeMaxSquach", &TouchCafe::amplitudeMaxSquach);
                     t.Field("typeMouvement", &TouchCafe::typeMouvement);
                     t.Field("elasticityRotation", &TouchCafe::elasticityRotation);
                     t.Field("amplitudeRotation", &TouchCafe::amplitudeRotation);
                     t.Field("switchValue", &TouchCafe::switchValue); t.Field("orientation", &TouchCafe::orientation);
                     t.Field("sound", &TouchCafe::sound); t.Field("pitch", &TouchCafe::pitch);
                     t.Field("AnimeisTrigger", &TouchCafe::AnimeisTrigger);
                     t.Field("animationTarget", &TouchCafe::animationTarget); t.Field("animName", &TouchCafe::animName););

void TouchCafe::Compose() {
    // Only the motion is redirected to another object; the components themselves are still added
    // to this one.
    engine::SceneObject* moving = target ? target.get() : &sceneObject();
    if (useSquash) {
        auto* squash = sceneObject().AddComponent<SquashTouch>();
        squash->amplitudeMin = amplitudeMinSquach;
        squash->amplitudeMax = amplitudeMaxSquach;
        squash->elasticity = elasticitySquash;
        // Assigned in every case, so it replaces a target that SquashTouch may already have chosen
        // for itself when enabled.
        squash->Target = moving;
        squash->typeDeMouvement = typeMouvement;
        // Has to be filled before SquashTouch's Start, which passes the list to AddStates.
        squash->gameState = gameState;
    }
    if (useRotation) {
        auto* rotate = sceneObject().AddComponent<RotateTouch>();
        rotate->elasticity = elasticityRotation;
        rotate->amplitude = amplitudeRotation;
        rotate->Target = moving;
        rotate->SwitchEveryTouch = switchValue;
        rotate->axies = orientation;
        rotate->gameState = gameState;
    }
    if (useSound) {
        auto* audio = sceneObject().AddComponent<PlayAudioTouch>();
        audio->clip = sound;
        // Equal bounds leave a single possible pitch; with the switch on, the component keeps its
        // own default range.
        if (!pitch) audio->pitchMin = audio->pitchMax = 1.0f;
        audio->gameState = gameState;
    }
    if (useAnim) {
        auto* anim = sceneObject().AddComponent<PlayAnimationTouch>();
        anim->isTrigger = AnimeisTrigger;
        // Passed on as set: unlike the squash and rotation, a null target is not replaced by this
        // object here.
        anim->animationTarget = animationTarget;
        anim->nameAnimationTrigger = animName;
        anim->gameState = gameState;
    }
}

} // namespace Marrowick::Wildmere
