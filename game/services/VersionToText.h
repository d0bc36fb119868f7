#pragma once
// VersionToText: when it starts, appends Application::version() to the Text
// on its object; without a Text it does nothing.
#include "engine/core/Behaviour.h"

namespace Marrowick::Wildmere {

class VersionToText : public engine::Behaviour {
protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
