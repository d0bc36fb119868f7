#pragma once
// AutoOutTransition: on the persistent transition curtain. Each time the
// scene "Menu" loads while `anim`'s current state (layer 0) is
// `animatorStateToCheck`, it fires `toTrigger` on `anim`, so the curtain
// opens on the menu. It listens from its creation until it is destroyed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class AutoOutTransition : public engine::Behaviour {
public:
    static constexpr const char* kMenuScene = "Menu";

    std::string animatorStateToCheck;
    engine::Ref<engine::Animator> anim;
    std::string toTrigger;

    /// What a scene load named `sceneName` does.
    void OnSceneLoaded(const std::string& sceneName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = -1;
};

} // namespace Marrowick::Wildmere
