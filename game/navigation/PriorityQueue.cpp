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
    count_ = 0;
    low_ = kBuckets;
}

void PriorityQueue::Grow() { entries_.resize(std::max<std::size_t>(64, entries_.size() * 2)); }

} // namespace Marrowick::Wildmere::Tools
