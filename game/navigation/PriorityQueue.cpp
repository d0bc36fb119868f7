#include "game/navigation/PriorityQueue.h"

#include <algorithm>

namespace Marrowick::Wildmere::Tools {

PriorityQueue::PriorityQueue() : head_(kBuckets, kNone) {}

void PriorityQueue::Clear() {
    // Only the buckets still holding entries need their head reset.
    while (top_ != 0) {
        const std::uint32_t bucket = FirstBucket();
        head_[bucket] = kNone;
        MarkEmptied(bucket);
    }
    size_ = 0;
    taken_ = 0;
    peaks_.clear();
    recording_ = false;
    count_ = 0;
    low_ = kBuckets;
}

bool PriorityQueue::Passed(float priority, std::uint32_t number) const {
    // The first peak popped after the number was taken is the largest key
    // popped since.
    const auto after = std::upper_bound(peaks_.begin(), peaks_.end(), number,
                                        [](std::uint32_t n, const Peak& peak) { return n < peak.taken; });
    return after != peaks_.end() && after->key > KeyOf(priority, number);
}

void PriorityQueue::Grow() { entries_.resize(std::max<std::size_t>(64, entries_.size() * 2)); }

} // namespace Marrowick::Wildmere::Tools
