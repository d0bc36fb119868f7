#pragma once
// PriorityQueue: the search's open set. Pop() returns the entry with the
// smallest priority and, among equal priorities, the one pushed first —
// the order of a front-to-back scan of an insertion-ordered list that keeps
// the first of equals. Each entry has one 64-bit key: the priority's bits
// made order-preserving above the push number, so no two keys are equal and
// every comparison is one integer compare. Entries sit in 2,048 buckets by
// priority (128 per power of two from 1/16 to 4,096, so priorities within
// about 1/128 of each other share one; all below and above share the first
// and the last), found through a two-level bit map; Pop takes the smallest
// key of the first non-empty bucket. Push and Pop so cost a few steps whatever the
// number of entries. Priorities must not be NaN; -0 and +0 count as equal,
// as they compare.
//
// A push number may be taken without queueing anything (Take) and queued
// later with the priority it would have had (Push with a number): it then
// pops exactly where it would have, had it been queued when taken, unless
// a larger key has been popped since it was taken (Passed): it would have
// been popped already. From the first Take on, a pop keeps its key while it
// is larger than all popped after it, so Passed finds the largest key
// popped since a number by binary search. Entries are stored by arrival,
// apart from their numbers. The same item may be queued many times; each
// push is its own entry. Storage is kept between uses (Clear keeps the
// capacity), so a queue that lives as long as its user allocates only while
// it grows. At most 2^32 - 1 push numbers between two Clear calls.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Marrowick::Wildmere::Tools {

class PriorityQueue {
public:
    PriorityQueue();

    int Count() const { return count_; }
    void Clear();
    /// The next push number, queueing nothing: Push(priority, number, item)
    /// may queue it later. From the first, Pop keeps what Passed needs.
    std::uint32_t Take() {
        recording_ = true;
        return taken_++;
    }
    /// Adds `item` (any int the caller chooses) with `priority`.
    void Push(float priority, int item) { Push(priority, taken_++, item); }
    /// Adds `item` with `priority` in the place of push `number` (from Take,
    /// and not queued before).
    void Push(float priority, std::uint32_t number, int item) {
        const auto slot = static_cast<std::uint32_t>(size_);
        if (size_ == entries_.size()) Grow();
        const std::uint64_t key = KeyOf(priority, number);
        const std::uint32_t bucket = BucketOf(static_cast<std::uint32_t>(key >> 32));
        std::uint32_t& head = head_[bucket];
        entries_[size_++] = {key, item, head};
        if (head == kNone) MarkFilled(bucket);
        head = slot;
        low_ = std::min<std::uint64_t>(low_, bucket);
        ++count_;
    }
    /// Whether a key above that of (`priority`, push `number`, from Take)
    /// has been popped since the number was taken: an entry queued with it
    /// then would have been popped by now.
    bool Passed(float priority, std::uint32_t number) const;
    /// Whether no entry is queued.
    bool empty() const { return low_ == kBuckets; }
    /// The item of the first entry in pop order, removed; the queue must not
    /// be empty.
    int Pop() {
        const auto bucket = static_cast<std::uint32_t>(low_);
        // The smallest key of the bucket, and the link that points at it.
        std::uint32_t* best = &head_[bucket];
        std::uint64_t bestKey = entries_[*best].key;
        for (std::uint32_t* link = &entries_[*best].next; *link != kNone; link = &entries_[*link].next) {
            if (entries_[*link].key < bestKey) {
                best = link;
                bestKey = entries_[*link].key;
            }
        }
        const Entry& taken = entries_[*best];
        *best = taken.next;
        if (recording_) Record(bestKey);
        if (head_[bucket] == kNone) low_ = NextAfterEmptied(bucket);
        --count_;
        return taken.item;
    }

private:
    static constexpr int kBucketBits = 11;
    static constexpr std::uint32_t kBuckets = 1u << kBucketBits;
    static_assert(kBuckets / 64 <= 64, "top_ has a bit per word of leaves_");
    /// Ordered bits of 1/16: sign flipped on, exponent 127 - 4.
    static constexpr std::uint32_t kLowest = 0x80000000u | (123u << 23);
    /// Drops all but the top 7 bits of the mantissa.
    static constexpr int kMantissaShift = 16;
    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Entry {
        std::uint64_t key;
        int item;
        /// The entry queued before it into the same bucket, or kNone.
        std::uint32_t next;
    };
    /// A popped key above every key popped after it, and the push numbers
    /// taken before it was popped.
    struct Peak {
        std::uint64_t key;
        std::uint32_t taken;
    };

    static std::uint64_t KeyOf(float priority, std::uint32_t number) {
        return static_cast<std::uint64_t>(OrderedBits(priority)) << 32 | number;
    }
    /// Keeps the peaks of the pops so far: the largest key popped after any
    /// moment is the first peak popped after it. The sentinel ends the scan;
    /// there is room, since each pop is one of the entries.
    void Record(std::uint64_t key) {
        std::size_t top = lastPeak_;
        while (peaks_[top].key < key) --top;
        peaks_[++top] = {key, taken_};
        lastPeak_ = top;
    }

    /// Maps floats onto unsigned ints of the same order (negatives below
    /// positives): a negative's bits are all flipped, a positive's sign bit
    /// set. Adding +0 first turns -0 into +0, and changes nothing else.
    static std::uint32_t OrderedBits(float value) {
        // memcpy rather than std::bit_cast, which the browser build's libc++ lacks.
        const float folded = value + 0.0f;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &folded, sizeof bits);
        const auto flip = static_cast<std::uint32_t>(static_cast<std::int32_t>(bits) >> 31) | 0x80000000u;
        return bits ^ flip;
    }
    /// The bucket of an entry from its ordered priority bits (the top seven
    /// mantissa bits within the sixteen powers of two from 1/16). The bucket
    /// never decreases as the key grows.
    static std::uint32_t BucketOf(std::uint32_t ordered) {
        const std::uint32_t offset = ordered > kLowest ? ordered - kLowest : 0;
        return std::min(offset >> kMantissaShift, kBuckets - 1);
    }
    static std::uint64_t Bit(std::uint32_t index) { return std::uint64_t{1} << (index & 63u); }
    /// The lowest non-empty bucket; there must be one.
    std::uint32_t FirstBucket() const {
        const auto word = static_cast<std::uint32_t>(std::countr_zero(top_));
        return word * 64 + static_cast<std::uint32_t>(std::countr_zero(leaves_[word]));
    }
    void MarkFilled(std::uint32_t bucket) {
        leaves_[bucket >> 6] |= Bit(bucket);
        top_ |= Bit(bucket >> 6);
    }
    void MarkEmptied(std::uint32_t bucket) {
        if ((leaves_[bucket >> 6] &= ~Bit(bucket)) != 0) return;
        top_ &= ~Bit(bucket >> 6);
    }
    /// Marks the first non-empty bucket, `bucket`, empty and returns the new
    /// first one (kBuckets when none): the next one up in its own word when
    /// there is one, as none below it holds entries.
    std::uint64_t NextAfterEmptied(std::uint32_t bucket) {
        const std::uint32_t word = bucket >> 6;
        if (const std::uint64_t rest = leaves_[word] &= ~Bit(bucket); rest != 0)
            return word * 64 + static_cast<std::uint32_t>(std::countr_zero(rest));
        top_ &= ~Bit(word);
        return top_ == 0 ? kBuckets : FirstBucket();
    }
    /// Doubles the room for entries.
    void Grow();

    /// Every entry queued since Clear, by arrival: the first size_ are in use.
    std::vector<Entry> entries_;
    std::size_t size_ = 0;
    /// Push numbers taken since Clear.
    std::uint32_t taken_ = 0;
    /// A sentinel above every key, then the keys popped since the first
    /// Take after Clear, each above all popped after it, oldest first, up to
    /// peaks_[lastPeak_]; room for one per entry.
    std::vector<Peak> peaks_;
    std::size_t lastPeak_ = 0;
    bool recording_ = false;
    /// Per bucket, its last pushed entry still queued, or kNone.
    std::vector<std::uint32_t> head_;
    /// Bit b of word w: bucket w * 64 + b holds entries; bit w of top_: word
    /// w is not zero.
    std::array<std::uint64_t, kBuckets / 64> leaves_{};
    std::uint64_t top_ = 0;
    /// The first non-empty bucket, kBuckets when none: most pops take it
    /// without reading the bit map. 64 bits wide, so the ints and floats
    /// the caller stores between calls cannot be it and it stays at hand.
    std::uint64_t low_ = kBuckets;
    int count_ = 0;
};

} // namespace Marrowick::Wildmere::Tools
