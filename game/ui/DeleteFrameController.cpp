/*
 * Creates the delete frame lazily and afterwards only flips its state. The first ShowFrame call,
 * even one that hides, instantiates the template and looks for an Animator on the copy; later
 * calls reuse both, and FrameShown reads back the same flag that ShowFrame writes.
 */
#include "game/ui/DeleteFrameController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/ui/BuildUIDynamic.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DeleteFrameController, engine::Behaviour, t.Field("frame", &DeleteFrameController::frame););

void DeleteFrameController::ShowFrame(bool show) {
    if (!frame) {
        engine::Log::Info("No Frame !");
        return;
    }
    if (!_copy) {
        engine::SceneObject* root = BuildUIDynamic::rootUI();
        _copy = engine::Instantiate(*frame, root ? &root->transform() : nullptr);
        if (!_copy) return;
        a = _copy->GetComponent<engine::Animator>();
        _copy->transform().SetAsFirstSibling();
    }
    // Without an animator the frame simply shows or hides.
    if (a) {
        a->SetBool("open", show);
    } else {
        _copy->SetActive(show);
    }
}

bool DeleteFrameController::FrameShown() const {
    if (!_copy) return false;
    // With an animator this is the requested state, so it changes at once, whatever the animation
    // is still showing.
    return a ? a->GetBool("open") : _copy->activeSelf();
}

} // namespace Marrowick::Wildmere
