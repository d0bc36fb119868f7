#include "game/navigation/PriorityQueue.h"

#include <algorithm>

namespace Marrowick::Wildmere::Tools {

void PriorityQueue::Clear() {
    heap_.clear();
    pushes_ = 0;
}

void PriorityQueue::Push(float priority, int item) {
    heap_.push_back({priority, pushes_++, item});
    std::push_heap(heap_.begin(), heap_.end(), After);
}

std::optional<int> PriorityQueue::Pop() {
    if (heap_.empty()) return std::nullopt;
    std::pop_heap(heap_.begin(), heap_.end(), After);
    const int item = heap_.back().item;
    heap_.pop_back();
    return item;
}

} // namespace Marrowick::Wildmere::Tools
