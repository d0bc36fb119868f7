#pragma once
// PriorityQueue: the search's open set. Pop() returns the entry with the
// smallest priority and, among equal priorities, the one pushed first —
// the order of a front-to-back scan of an insertion-ordered list that keeps
// the first of equals — from a binary heap keyed by (priority, push number).
// The same item may be pushed many times; each push is its own entry.
//
// Storage is kept between uses (Clear keeps the capacity), so a queue that
// lives as long as its user allocates only while it grows.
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
    struct Entry {
        float priority;
        std::uint32_t order;
        int item;
    };
    /// True when `a` pops after `b` (the heap keeps the earliest on top).
    static bool After(const Entry& a, const Entry& b) {
        return a.priority > b.priority || (a.priority == b.priority && a.order > b.order);
    }

    std::vector<Entry> heap_;
    std::uint32_t pushes_ = 0;
};

} // namespace Marrowick::Wildmere::Tools
