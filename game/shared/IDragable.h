#pragma once
// IDragable: a touch-aware component that follows its pointer. Taking a
// press also subscribes it to the manager's OnDrag list, which gets every
// Drag and Stay event (of every pointer: compare idPointer with the bound
// one); it removes itself from both lists when its release arrives.
#include "game/shared/ITouchableAndRelease.h"

namespace Marrowick::Tools {

class IDragable : public ITouchableAndRelease {
public:
    virtual void OnDrag(const PointerData& pe) = 0;
};

} // namespace Marrowick::Tools
