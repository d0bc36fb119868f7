#pragma once
// LiveSnapshot<T>: walks a list whose members may go away during the walk.
//
// Take(list) copies the list (pointers or Refs to T) as weak handles; ForEach
// then calls its visitor for each member in the copied order, skipping one
// that has been freed by the time its turn comes (a member marked for
// destruction is still visited: callers that skip those test destroying()). The
// visitor may change the original list, destroy members or add new ones
// (they wait for the next walk). Keep a snapshot as a member and Take into it
// again on hot paths: its buffer is kept, so a warmed-up walk allocates
// nothing.
#include <iterator>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class LiveSnapshot {
public:
    LiveSnapshot() = default;
    template <class Range> explicit LiveSnapshot(const Range& members) { Take(members); }

    /// Replaces the snapshot with the members of `members`, in order.
    template <class Range> void Take(const Range& members) {
        refs_.assign(std::begin(members), std::end(members));
    }

    /// Calls `visit(T&)` for each member not yet freed.
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const Ref<T>& ref : refs_) {
            if (T* member = ref.get()) visit(*member);
        }
    }

private:
    std::vector<Ref<T>> refs_;
};

} // namespace engine
