#include "game/navigation/PriorityQueue.h"

#include <algorithm>

namespace Marrowick::Wildmere::Tools {

PriorityQueue::PriorityQueue() : peaks_(1, Peak{~std::uint64_t{0}, 0}), head_(kBuckets, kNone) {}

void PriorityQueue::Clear() {
    // Only the buckets still holding entries need their head reset.
    while (top_ != 0) {
        const std::uint32_t bucket = FirstBucket();
        head_[bucket] = kNone;
        MarkEmptied(bucket);
    }
    size_ = 0;
    taken_ = 0;
    lastPeak_ = 0;
    recording_ = false;
    count_ = 0;
    low_ = kBuckets;
}

bool PriorityQueue::Passed(float priority, std::uint32_t number) const {
    // The first peak popped after the number was taken is the largest key
    // popped since.
    const auto first = peaks_.begin() + 1;
    const auto end = first + static_cast<std::ptrdiff_t>(lastPeak_);
    const auto after =
        std::upper_bound(first, end, number, [](std::uint32_t n, const Peak& peak) { return n < peak.taken; });
    return after != end && after->key > KeyOf(priority, number);
}

void PriorityQueue::Grow() {
    entries_.resize(std::max<std::size_t>(64, entries_.size() * 2));
    peaks_.resize(entries_.size() + 1);
}

} // namespace Marrowick::Wildmere::Tools
