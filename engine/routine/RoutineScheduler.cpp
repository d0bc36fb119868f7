#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kPrefetchAhead = 16;

std::string ExceptionMessage(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// A handle names a slot and the slot's generation, so it goes stale when the
// slot is reused.
RoutineHandle MakeHandle(std::uint32_t index, std::uint32_t generation) {
    return RoutineHandle{(std::uint64_t{generation} << 32) | (std::uint64_t{index} + 1)};
}

int ListOf(WaitKind kind) { return static_cast<int>(kind); }
} // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler::Index RoutineScheduler::NewSlot() {
    if (free_.empty()) {
        slots_.emplace_back();
        return static_cast<Index>(slots_.size() - 1);
    }
    Index i = free_.back();
    free_.pop_back();
    return i;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Owner owner) {
    if (!routine.valid()) return {};
    const Index i = NewSlot();
    Slot& slot = slots_[i];
    slot.top = routine.Release();
    slot.top.promise().schedule.slot = i;
    slot.owner = owner;
    slot.dead = false;
    const std::uint32_t generation = ++slot.generation;
    byOwner_[owner].push_back(i);
    ++running_;
    if (Routine::Handle parked = Resume(slots_[i].top)) List(parked);
    return slots_[i].dead ? RoutineHandle{} : MakeHandle(i, generation);
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    const std::uint64_t index = (handle.id & 0xffffffffu) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return !slot.dead && slot.generation == handle.id >> 32 ? &slot : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (const Slot* slot = Find(handle)) Finish(static_cast<Index>(slot - slots_.data()));
}

void RoutineScheduler::StopAll(Owner owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<Index> owned = std::move(it->second);
    byOwner_.erase(it);
    for (Index i : owned) Finish(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

void RoutineScheduler::BeginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void RoutineScheduler::RunFixedStep() {
    ++fixedSteps_;
    RunList<WaitKind::FixedStep>();
}

void RoutineScheduler::RunAfterUpdate() {
    RunList<WaitKind::NextFrame>();
    RunList<WaitKind::Seconds>();
    RunList<WaitKind::Condition>();
}

void RoutineScheduler::RunEndOfFrame() { RunList<WaitKind::EndOfFrame>(); }

// Walks the frames listed before the walk began, keeping those that wait on
// here in place (in order), and moves routines parked here meanwhile (just
// started, or listed by a routine it resumed) after them. Every write of an
// entry also writes its position, which Finish uses to clear it.
template <WaitKind kind>
void RoutineScheduler::RunList() {
    WaitList& list = lists_[ListOf(kind)];
    const std::size_t count = list.size();
    if (count == 0) return;
    holes_[ListOf(kind)] = 0;
    std::size_t kept = 0;
    auto keep = [&list, &kept](Routine::Handle top) {
        top.promise().schedule.listPos = static_cast<std::uint32_t>(kept);
        list[kept++] = top;
    };
    for (std::size_t r = 0; r < count; ++r) {
        // Frames lie wherever the allocator put them: asking for one a few
        // entries ahead hides most of the wait for memory.
        if (r + kPrefetchAhead < count && list[r + kPrefetchAhead]) {
            __builtin_prefetch(list[r + kPrefetchAhead].address());
        }
        Routine::Handle top = list[r]; // by index: resuming may grow the list
        if (!top) continue;            // stopped since it parked
        const bool ready = Ready<kind>(top);
        if constexpr (kind == WaitKind::Condition) {
            if (top.promise().schedule.stopped) { // its condition stopped it
                DestroyFrames(top.promise().schedule.slot);
                continue;
            }
        }
        if (!ready) {
            keep(top);
            continue;
        }
        Routine::Handle parked = Resume(top);
        if (!parked) continue;
        if (parked.promise().wait.kind == kind) {
            keep(parked);
        } else {
            List(parked);
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
    CompactList(list, kept);
}

template <WaitKind kind>
bool RoutineScheduler::Ready(Routine::Handle top) {
    const ScheduleRecord& s = top.promise().schedule;
    if constexpr (kind == WaitKind::NextFrame) return frame_ > s.waitMark;
    if constexpr (kind == WaitKind::Seconds) return frame_ > s.waitMark && time_ >= top.promise().wait.seconds;
    if constexpr (kind == WaitKind::Condition) return frame_ > s.waitMark && AskCondition(top);
    if constexpr (kind == WaitKind::FixedStep) return fixedSteps_ > s.waitMark;
    return kind == WaitKind::EndOfFrame;
}

bool RoutineScheduler::AskCondition(Routine::Handle top) {
    // The predicate lives in the frame: while it runs the routine counts as
    // running, so a stop it makes waits until it has returned.
    Routine::promise_type& p = top.promise();
    p.wait.kind = WaitKind::Running;
    const bool holds = (*p.wait.predicate)() == p.wait.resumeWhen;
    p.wait.kind = WaitKind::Condition;
    return holds;
}

Routine::Handle RoutineScheduler::Resume(Routine::Handle top) {
    for (;;) {
        Routine::promise_type& p = top.promise();
        p.wait.kind = WaitKind::Running;
        top.resume();
        if (IsListed(p.wait.kind) && !p.schedule.stopped) [[likely]] {
            MarkWaitStart(p);
            return top;
        }
        top = Advance(top);
        if (!top) return {};
    }
}

Routine::Handle RoutineScheduler::Advance(Routine::Handle top) {
    Routine::promise_type& p = top.promise();
    const Index i = p.schedule.slot;
    if (p.schedule.stopped) { // stopped while it ran: Finish left the frames to us
        DestroyFrames(i);
        return {};
    }
    if (p.wait.kind == WaitKind::Routine) { // run the awaited routine up to its first wait
        Routine::Handle child = Routine::Handle::from_address(p.wait.awaitedFrame);
        child.promise().schedule.slot = i;
        slots_[i].awaiting.push_back(top);
        return slots_[i].top = child;
    }
    if (!top.done()) { // suspended at an awaitable that is not ours: never resumed
        p.wait.kind = WaitKind::None;
        return {};
    }
    std::exception_ptr error = p.exception;
    top.destroy();
    slots_[i].top = {};
    std::vector<Routine::Handle>& awaiting = slots_[i].awaiting;
    if (error || awaiting.empty()) {
        if (error && onError_) onError_("Routine ended by an exception: " + ExceptionMessage(error));
        Finish(i);
        return {};
    }
    slots_[i].top = awaiting.back(); // the awaiting routine goes on in the same frame
    awaiting.pop_back();
    return slots_[i].top;
}

void RoutineScheduler::MarkWaitStart(Routine::promise_type& p) const {
    ScheduleRecord& s = p.schedule;
    s.waitMark = p.wait.kind == WaitKind::FixedStep ? fixedSteps_ : frame_;
    if (p.wait.kind == WaitKind::Seconds) p.wait.seconds += time_; // from now on the time to resume at
}

void RoutineScheduler::List(Routine::Handle top) {
    WaitList& list = lists_[ListOf(top.promise().wait.kind)];
    top.promise().schedule.listPos = static_cast<std::uint32_t>(list.size());
    list.push_back(top);
}

void RoutineScheduler::Finish(Index i) {
    Slot& slot = slots_[i];
    if (slot.dead) return;
    slot.dead = true;
    --running_;
    finished_.push_back(i);
    auto owned = byOwner_.find(slot.owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second, i);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    if (slot.top) {
        Routine::promise_type& p = slot.top.promise();
        if (p.wait.kind == WaitKind::Running) { // on the resume path: it stopped itself, or one it started did
            p.schedule.stopped = true;
            return;
        }
        if (IsListed(p.wait.kind)) {
            lists_[ListOf(p.wait.kind)][p.schedule.listPos] = {};
            ++holes_[ListOf(p.wait.kind)];
        }
    }
    DestroyFrames(i);
}

void RoutineScheduler::DestroyFrames(Index i) {
    if (Routine::Handle top = std::exchange(slots_[i].top, {})) top.destroy();
    std::vector<Routine::Handle> awaiting;
    awaiting.swap(slots_[i].awaiting);
    while (!awaiting.empty()) { // innermost first
        awaiting.back().destroy();
        awaiting.pop_back();
    }
}

void RoutineScheduler::CompactList(WaitList& list, std::size_t from) {
    std::size_t kept = from;
    for (std::size_t r = from; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[r].promise().schedule.listPos = static_cast<std::uint32_t>(kept);
        list[kept++] = list[r];
    }
    list.resize(kept);
}

void RoutineScheduler::CollectFinished() {
    if (finished_.empty()) return;
    // A list that is rarely walked (fixed steps) would otherwise keep the
    // entries of routines stopped while they waited there.
    for (int k = 0; k < kListedWaitKinds; ++k) {
        if (holes_[k] * 2 > lists_[k].size()) {
            CompactList(lists_[k], 0);
            holes_[k] = 0;
        }
    }
    free_.insert(free_.end(), finished_.begin(), finished_.end());
    finished_.clear();
}

void RoutineScheduler::StopEverything() {
    byOwner_.clear(); // every owner's list goes at once
    for (Index i = 0; i < slots_.size(); ++i) Finish(i);
    CollectFinished();
}

} // namespace engine
