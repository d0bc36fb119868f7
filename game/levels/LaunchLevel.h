#pragma once
// LaunchLevel: loads another scene, once. It is a back-button target too: with
// `trackEscapeButton` the back key launches.
//
// LaunchWithStream locks for good (one launch per scene), and when the
// component is enabled: disables `toDisable`, fires `triggerName` on
// `animator` (the transition curtain's Animator when a DontDestroy exists),
// and loads `levelToLauch` at once or after `delay` seconds. A disabled
// LaunchLevel asked to launch does nothing and refuses later requests.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shared/IBackButtonRegister.h"

namespace engine {
class Animator;
class Routine;
} // namespace engine

namespace Marrowick::Wildmere {

class LaunchLevel : public Tools::IBackButtonRegister {
public:
    std::string levelToLauch;
    bool triggerAnimation = false;
    engine::Ref<engine::Animator> animator;
    std::string triggerName;
    bool isDelay = false;
    float delay = 0.0f;
    std::vector<engine::Ref<engine::Behaviour>> toDisable;
    bool trackEscapeButton = false;
    bool isLock = false;

    void LaunchWithStream();
    void ToResolve() override;

protected:
    void Start() override;

private:
    static engine::Routine LoadAfterDelay(engine::Ref<LaunchLevel> self);
};

} // namespace Marrowick::Wildmere
