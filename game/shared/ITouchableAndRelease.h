#pragma once
// ITouchableAndRelease: a touch-aware component that also hears releases
// and cancels. Taking a press subscribes it to the manager's OnRelease list;
// it removes itself (TouchEventManager::OnRelease.Remove(this)) once its
// release arrives, since the manager never clears the list by itself. A
// Cancel event with pointer id -1 means every pointer was reset.
#include "game/shared/ITouchable.h"

namespace Marrowick::Tools {

class ITouchableAndRelease : public ITouchable {
public:
    virtual void OnRelease(const PointerData& pe) = 0;
};

} // namespace Marrowick::Tools
