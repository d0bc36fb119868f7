#pragma once
// CanvasGroup: fades and switches off a whole branch of the interface: alpha
// multiplies every graphic below it; without interactable its buttons do not
// click; without blocksRaycasts pointers pass through the branch.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    /// 0..1.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
