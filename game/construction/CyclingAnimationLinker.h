#pragma once
// CyclingAnimationLinker: mirrors the position of the CyclingDecoration on
// its object into the integer parameter `animatorVariable` of `animator`,
// while enabled.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class CyclingDecoration;

class CyclingAnimationLinker : public engine::Behaviour {
public:
    std::string animatorVariable;
    engine::Ref<engine::Animator> animator;

    void ChangeDecoration(int newID);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CyclingDecoration> _source;
    int _listener = 0;
};

} // namespace Marrowick::Wildmere
