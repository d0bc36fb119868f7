#pragma once
// PointerCallbacks: a list of receivers of pointer events (the shared touch
// manager's OnRelease and OnDrag). A receiver added with an owner object is
// dropped once that object is destroyed, so nothing is called after its
// owner is gone; Remove(owner) takes off every receiver of that owner.
//
// Invoke calls the receivers present when it starts, in order of adding; one
// that throws is removed (and logged) and the others are still called. A
// receiver may add or remove receivers while it runs.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/shared/PointerData.h"

namespace Marrowick::Tools {

class PointerCallbacks {
public:
    using Call = std::function<void(const PointerData&)>;

    /// `owner` may be null: the receiver then stays until Remove(nullptr).
    void Add(engine::Object* owner, Call call);
    void Remove(const engine::Object* owner);
    bool Contains(const engine::Object* owner) const;
    /// Receivers whose owner (if any) is alive.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void Invoke(const PointerData& data);

private:
    struct Entry {
        int id = 0;
        bool owned = false;
        engine::Ref<engine::Object> owner;
        Call call;
        bool Live() const { return !owned || (owner.get() != nullptr && !owner->destroying()); }
    };
    void RemoveId(int id);

    std::vector<Entry> entries_;
    int nextId_ = 0;
};

} // namespace Marrowick::Tools
