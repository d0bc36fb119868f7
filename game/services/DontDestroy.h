#pragma once
// DontDestroy: the one scene object that survives scene changes (it carries
// the scene-transition screen and its Animator). The first DontDestroy made
// is kept in `instance` for the rest of the process; any later one destroys
// its own object when created.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class DontDestroy : public engine::Behaviour {
public:
    /// The surviving instance; null before the first one is created.
    static DontDestroy* instance() { return _instance.get(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<DontDestroy> _instance;
};

} // namespace Marrowick::Wildmere
