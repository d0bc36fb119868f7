#pragma once
// IBackButtonRegister: base of every back-button target. Each time the
// component is enabled it pushes itself on the stack of the Exit dispatcher;
// a back press pops the most recent target and calls its ToResolve().
// Disabling does not remove it (see BackButtonRegisterCallBack for a target
// that does).
#include "engine/core/Behaviour.h"

namespace Marrowick::Tools {

class IBackButtonRegister : public engine::Behaviour {
public:
    /// What one back press does for this target.
    virtual void ToResolve() = 0;

protected:
    /// Registers with Exit::Instance(). Subclasses extending it call this.
    void OnEnable() override;
};

} // namespace Marrowick::Tools
