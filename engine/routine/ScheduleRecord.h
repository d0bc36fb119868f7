#pragma once
#include <cstdint>

namespace engine {

/// The scheduler's bookkeeping of a routine frame while it is the one to
/// resume next: kept in the frame itself, so walking a wait list touches
/// only the list and the frames it resumes. Small: every frame has one.
struct ScheduleRecord {
    std::uint64_t waitMark = 0;  // frame (or fixed step) in which the wait began
    std::uint32_t slot = 0;      // the routine's slot in the scheduler
    std::uint32_t listPos = 0;   // position in its wait list
    bool stopped = false;        // stopped while it ran: its frames go once it suspends
};

} // namespace engine
