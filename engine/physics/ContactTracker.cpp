/*
 * Sorts the pairs gathered during a step and merges them with those of the step before to tell
 * new, lasting and ended contacts apart. Both lists must follow the same key order, which Add
 * prepares by putting the lower id first.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {
namespace {

// The trigger flag is part of the key: a solid pair that becomes a trigger pair yields an Exit,
// then an Enter.
auto KeyOf(const ContactRecord& c) { return std::make_tuple(c.idA, c.idB, c.trigger); }

bool KeyLess(const ContactRecord& x, const ContactRecord& y) { return KeyOf(x) < KeyOf(y); }

bool SameKey(const ContactRecord& x, const ContactRecord& y) { return KeyOf(x) == KeyOf(y); }

} // namespace

void ContactTracker::Add(ContactRecord contact) {
    if (contact.idA > contact.idB) {
        std::swap(contact.a, contact.b);
        std::swap(contact.idA, contact.idB);
        std::swap(contact.velocityA, contact.velocityB);
        // Swapping the colliders reverses the direction from b to a.
        contact.normal = -contact.normal;
    }
    current_.push_back(std::move(contact));
}

// Both lists are sorted by pair, so one merge pass finds what began, what
// went on and what ended.
void ContactTracker::EndStep(std::vector<ContactEvent>& events) {
    events.clear();
    // Stable sorting lets unique keep the first record added for a pair.
    std::stable_sort(current_.begin(), current_.end(), KeyLess);
    current_.erase(std::unique(current_.begin(), current_.end(), SameKey), current_.end());

    auto now = current_.begin();
    auto before = previous_.begin();
    while (now != current_.end() || before != previous_.end()) {
        if (before == previous_.end() || (now != current_.end() && KeyLess(*now, *before))) {
            events.push_back({ContactPhase::Enter, *now++});
        } else if (now == current_.end() || KeyLess(*before, *now)) {
            // An ended pair has no new record, so Exit carries the previous step's.
            events.push_back({ContactPhase::Exit, *before++});
        } else {
            events.push_back({ContactPhase::Stay, *now++});
            ++before;
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::Forget(std::uint64_t instanceId) {
    auto involves = [instanceId](const ContactRecord& c) {
        return c.idA == instanceId || c.idB == instanceId;
    };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
}

} // namespace engine
