#include "game/navigation/PriorityQueue.h"

#include <algorithm>
#include <cstring>

namespace Marrowick::Wildmere::Tools {

namespace {
constexpr std::size_t kArity = 4;

// Maps floats onto unsigned ints of the same order (negatives below positives).
// memcpy rather than std::bit_cast, which the browser build's libc++ lacks.
std::uint32_t OrderedBits(float value) {
    const float folded = value == 0.0f ? 0.0f : value; // -0 as +0
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof folded);
    std::memcpy(&bits, &folded, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}
} // namespace

void PriorityQueue::Clear() {
    heap_.clear();
    items_.clear();
}

void PriorityQueue::Push(float priority, int item) {
    const auto order = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
    const std::uint64_t key = static_cast<std::uint64_t>(OrderedBits(priority)) << 32 | order;
    // Sift up through a 4-ary heap (parent of i at (i - 1) / 4): half the depth of a binary one.
    std::size_t i = heap_.size();
    heap_.push_back(key);
    while (i > 0) {
        const std::size_t parent = (i - 1) / kArity;
        if (heap_[parent] <= key) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = key;
}

std::optional<int> PriorityQueue::Pop() {
    if (heap_.empty()) return std::nullopt;
    const auto order = static_cast<std::uint32_t>(heap_.front() & 0xffffffffu);
    const std::uint64_t last = heap_.back();
    heap_.pop_back();
    const std::size_t size = heap_.size();
    if (size > 0) {
        // Sift the last key down from the root, always towards the smallest child.
        std::size_t i = 0;
        while (true) {
            const std::size_t first = i * kArity + 1;
            if (first >= size) break;
            std::size_t smallest = first;
            const std::size_t end = std::min(first + kArity, size);
            for (std::size_t c = first + 1; c < end; ++c)
                if (heap_[c] < heap_[smallest]) smallest = c;
            if (heap_[smallest] >= last) break;
            heap_[i] = heap_[smallest];
            i = smallest;
        }
        heap_[i] = last;
    }
    return items_[order];
}

} // namespace Marrowick::Wildmere::Tools
