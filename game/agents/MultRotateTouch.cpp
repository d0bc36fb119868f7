/*
 * Spins a list of targets while one shared flag, isMoving, is set. A touch flips the flag, Update
 * turns each target by its speed times the frame time, and the sound follows the flag.
 */
#include "game/agents/MultRotateTouch.h"

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/RotationSound.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(MultRotateTouch::ToRotate, t.Field("target", &MultRotateTouch::ToRotate::target);
                  t.Field("angularSpeed", &MultRotateTouch::ToRotate::angularSpeed);
                  t.Field("rotationAxis", &MultRotateTouch::ToRotate::rotationAxis);
                  t.Field("switchDirectionOnTouch", &MultRotateTouch::ToRotate::switchDirectionOnTouch););
WM_REFLECT_COMPONENT(MultRotateTouch, Touchable, t.Field("gameState", &MultRotateTouch::gameState);
                     t.Field("forceStopMovingOnDisable", &MultRotateTouch::forceStopMovingOnDisable);
                     t.Field("targets", &MultRotateTouch::targets);
                     t.Field("soundWhenRotating", &MultRotateTouch::soundWhenRotating);
                     t.Field("audioSource", &MultRotateTouch::audioSource););

void MultRotateTouch::Start() {
    AddStates(gameState);
    RotationSound::Prepare(sceneObject(), soundWhenRotating, audioSource);
    Touchable::Start();
}

bool MultRotateTouch::OnTouch() {
    isMoving = !isMoving;
    // Reversing at the stop prepares the next start: a target that spun at 90 turns at -90 after
    // the second and third touch. A stop forced by OnDisable does not reverse anything.
    if (!isMoving)
        for (ToRotate& t : targets)
            if (t.switchDirectionOnTouch) t.angularSpeed = -t.angularSpeed;
    UpdateSound();
    // False says that this reaction does not want the release of the touch.
    return false;
}

void MultRotateTouch::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime();
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over 0.02 seconds turns 1.8 degrees. Targets without an object are skipped.
    for (const ToRotate& t : targets)
        if (t.target) t.target->transform().Rotate(t.rotationAxis, t.angularSpeed * dt, engine::Space::Self);
}

void MultRotateTouch::OnDisable() {
    if (forceStopMovingOnDisable) {
        // Cleared before UpdateSound, which chooses between play and stop from this flag. Without
        // the force option the flag survives, and the spin goes on once Update runs again.
        isMoving = false;
        UpdateSound();
    }
    Touchable::OnDisable();
}

void MultRotateTouch::UpdateSound() { RotationSound::Update(soundWhenRotating, audioSource.get(), isMoving); }

} // namespace Marrowick::Wildmere
