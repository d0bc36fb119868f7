#pragma once
// PriorityQueue: the search's open set. Pop() returns the entry with the
// smallest priority and, among equal priorities, the one pushed first —
// the order of a front-to-back scan of an insertion-ordered list that keeps
// the first of equals. It is a 4-ary heap of one 64-bit key per entry: the
// priority's bits made order-preserving above the push number, so every
// comparison is one integer compare. Priorities must not be NaN; -0 and +0
// count as equal, as they compare.
//
// The same item may be pushed many times; each push is its own entry.
// Storage is kept between uses (Clear keeps the capacity), so a queue that
// lives as long as its user allocates only while it grows. At most 2^32
// pushes between two Clear calls.
#include <cstdint>
#include <optional>
#include <vector>

namespace Marrowick::Wildmere::Tools {

class PriorityQueue {
public:
    int Count() const { return static_cast<int>(heap_.size()); }
    void Clear();
    /// Adds `item` (any int the caller chooses) with `priority`.
    void Push(float priority, int item);
    /// The item of the first entry in pop order, removed; none when empty.
    std::optional<int> Pop();

private:
    std::vector<std::uint64_t> heap_;
    /// The item of each push, by push number.
    std::vector<int> items_;
};

} // namespace Marrowick::Wildmere::Tools
