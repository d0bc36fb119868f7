/*
 * Holds callbacks tagged with an id and an optional weak owner, and delivers events in a way that
 * tolerates changes to the list during delivery. Ids give each entry an identity that survives the
 * vector moving its elements.
 */
#include "game/shared/PointerCallbacks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Marrowick::Tools {

void PointerCallbacks::Add(engine::Object* owner, Call call) {
    // Whether there was an owner is stored separately, because a null Ref alone cannot tell a
    // receiver without an owner from one whose owner was destroyed.
    entries_.push_back({nextId_++, owner != nullptr, engine::Ref<engine::Object>(owner), std::move(call)});
}

void PointerCallbacks::Remove(const engine::Object* owner) {
    // The Live test keeps Remove(nullptr) to receivers added without an owner; a destroyed owner
    // also reads null.
    std::erase_if(entries_, [owner](const Entry& e) { return e.Live() && e.owner.get() == owner; });
}

bool PointerCallbacks::Contains(const engine::Object* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [owner](const Entry& e) { return e.Live() && e.owner.get() == owner; });
}

std::size_t PointerCallbacks::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
}

void PointerCallbacks::RemoveId(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void PointerCallbacks::Invoke(const PointerData& data) {
    std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
    // Ids are gathered first because a call may reallocate the list. If receiver 0 of 0, 1, 2
    // removes 1 and adds 3, this pass calls 0 and 2, and 3 waits for the next Invoke.
    std::vector<int> ids;
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || !it->Live()) continue;
        const Call call = it->call; // the receiver may change the list
        try {
            call(data);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Pointer receiver removed after an error: ") + error.what());
            // Removed by id, which does nothing if the receiver had already taken itself off
            // before throwing.
            RemoveId(id);
        } catch (...) {
            engine::Log::Error("Pointer receiver removed after an error");
            RemoveId(id);
        }
    }
}

} // namespace Marrowick::Tools
