#include "game/navigation/PriorityQueue.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Marrowick::Wildmere::Tools {

namespace {
// Maps floats onto unsigned ints of the same order (negatives below positives).
std::uint32_t OrderedBits(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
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
    heap_.push_back(static_cast<std::uint64_t>(OrderedBits(priority)) << 32 | order);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
}

std::optional<int> PriorityQueue::Pop() {
    if (heap_.empty()) return std::nullopt;
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>{});
    const auto order = static_cast<std::uint32_t>(heap_.back() & 0xffffffffu);
    heap_.pop_back();
    return items_[order];
}

} // namespace Marrowick::Wildmere::Tools
