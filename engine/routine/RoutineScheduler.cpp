#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// The frames of one routine: bottom the started one, above it those it
// awaits. Kept inline for the usual shallow case so resuming touches no
// extra memory.
class HandleStack {
public:
    void push_back(Routine::Handle h) {
        if (size_ < kInline) inline_[size_] = h;
        else overflow_.push_back(h);
        ++size_;
    }
    Routine::Handle back() const { return size_ <= kInline ? inline_[size_ - 1] : overflow_.back(); }
    void pop_back() {
        --size_;
        if (size_ >= kInline) overflow_.pop_back();
    }
    bool empty() const { return size_ == 0; }
    /// Destroys every frame, innermost first.
    void DestroyAll() {
        while (!empty()) {
            back().destroy();
            pop_back();
        }
    }

private:
    static constexpr std::size_t kInline = 3;
    Routine::Handle inline_[kInline];
    std::vector<Routine::Handle> overflow_;
    std::size_t size_ = 0;
};
} // namespace

struct RoutineScheduler::State {
    std::uint64_t id = 0;
    Owner owner = nullptr;
    HandleStack stack;
    detail::WaitRecord wait;
    std::uint64_t waitFrame = 0;     // frame in which the wait began
    std::uint64_t waitFixedStep = 0; // fixed-step count when the wait began
    double wakeTime = 0.0;
    std::function<bool()> condition;
    bool childPushed = false;
    bool dead = false;
    bool executing = false; // on the resume path now
};

namespace {
RoutineScheduler* gCurrent = nullptr;

std::string ExceptionMessage(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

namespace detail {
void SetCurrentCondition(std::function<bool()> condition) {
    assert(gCurrent && "a routine wait was awaited outside a running routine");
    gCurrent->SetConditionOfCurrent(std::move(condition));
}
} // namespace detail

void Routine::await_suspend(CoroutineHandle<>) noexcept {
    assert(gCurrent && "a Routine was awaited outside a running routine");
    gCurrent->PushChildOfCurrent(Release());
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler* RoutineScheduler::current() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Routine routine, Owner owner) {
    if (!routine.valid()) return {};
    // Made right after the routine's frame, so the two usually share memory.
    auto state = std::make_unique<State>();
    State& s = *state;
    s.id = nextId_++;
    s.owner = owner;
    s.stack.push_back(routine.Release());
    states_.push_back(std::move(state));
    byId_[s.id] = &s;
    byOwner_[owner].push_back(&s);
    Resume(s);
    return s.dead ? RoutineHandle{} : RoutineHandle{s.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAll(Owner owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<State*> owned = std::move(it->second);
    byOwner_.erase(it);
    for (State* s : owned) Finish(*s);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id) != 0; }

void RoutineScheduler::BeginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void RoutineScheduler::RunFixedStep() {
    ++fixedSteps_;
    RunList(WaitKind::FixedStep);
}

void RoutineScheduler::RunAfterUpdate() {
    RunList(WaitKind::NextFrame);
    RunList(WaitKind::Seconds);
    RunList(WaitKind::Condition);
}

void RoutineScheduler::RunEndOfFrame() { RunList(WaitKind::EndOfFrame); }

void RoutineScheduler::RunList(WaitKind kind) {
    std::vector<State*>& list = lists_[static_cast<int>(kind)];
    if (list.empty()) return;
    processing_.swap(list);
    list.clear();
    // Resuming may start, stop or park other routines: parked ones go to the
    // (now empty) live list, so nothing here is invalidated.
    for (State* s : processing_) {
        if (s->dead || s->wait.kind != kind) continue;
        if (Ready(*s)) {
            Resume(*s);
        } else {
            list.push_back(s);
        }
    }
    processing_.clear();
}

bool RoutineScheduler::Ready(const State& s) const {
    switch (s.wait.kind) {
    case WaitKind::NextFrame: return frame_ > s.waitFrame;
    case WaitKind::Seconds: return frame_ > s.waitFrame && time_ >= s.wakeTime;
    case WaitKind::Condition: return frame_ > s.waitFrame && s.condition();
    case WaitKind::FixedStep: return fixedSteps_ > s.waitFixedStep;
    case WaitKind::EndOfFrame: return true;
    case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Resume(State& s) {
    // Saved and restored: a routine may start (and so resume) another.
    RoutineScheduler* previous = gCurrent;
    State* previousState = current_;
    detail::WaitRecord* previousWait = detail::gCurrentWait;
    gCurrent = this;
    current_ = &s;
    detail::gCurrentWait = &s.wait;
    s.executing = true;
    while (!s.dead) {
        Routine::Handle top = s.stack.back();
        s.wait = {};
        s.childPushed = false;
        top.resume();
        if (s.dead) break; // stopped while running; Finish left the frames to us
        if (top.done()) {
            std::exception_ptr error = top.promise().exception;
            top.destroy();
            s.stack.pop_back();
            if (error) {
                if (onError_) onError_("Routine ended by an exception: " + ExceptionMessage(error));
                Finish(s);
            } else if (s.stack.empty()) {
                Finish(s);
            }
            continue; // resume the awaiting routine in the same frame
        }
        if (s.childPushed) continue; // run the awaited routine up to its first wait
        Park(s);
        break;
    }
    s.executing = false;
    gCurrent = previous;
    current_ = previousState;
    detail::gCurrentWait = previousWait;
    // Frames of a routine that was stopped while it ran are destroyed only
    // now that it has suspended.
    if (s.dead) {
        s.stack.DestroyAll();
    }
}

void RoutineScheduler::Park(State& s) {
    s.waitFrame = frame_;
    s.waitFixedStep = fixedSteps_;
    s.wakeTime = time_ + s.wait.seconds;
    lists_[static_cast<int>(s.wait.kind)].push_back(&s);
}

void RoutineScheduler::SetConditionOfCurrent(std::function<bool()> condition) {
    assert(current_);
    current_->wait = {WaitKind::Condition, 0.0};
    current_->condition = std::move(condition);
}

void RoutineScheduler::PushChildOfCurrent(Routine::Handle child) {
    assert(current_);
    State& s = *current_;
    s.stack.push_back(child);
    s.childPushed = true;
}

void RoutineScheduler::Finish(State& s) {
    if (s.dead) return;
    s.dead = true;
    s.condition = nullptr;
    ++deadCount_;
    byId_.erase(s.id);
    auto owned = byOwner_.find(s.owner);
    if (owned != byOwner_.end()) {
        std::erase(owned->second, &s);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    // A routine on the resume path (it stopped itself, or a routine it
    // started stopped it) is still executing; Resume destroys its frames
    // once it suspends.
    if (s.executing) return;
    s.stack.DestroyAll();
}

void RoutineScheduler::CollectFinished() {
    if (deadCount_ == 0) return;
    for (std::vector<State*>& list : lists_) {
        std::erase_if(list, [](const State* s) { return s->dead; });
    }
    std::erase_if(states_, [](const std::unique_ptr<State>& s) { return s->dead && s->stack.empty(); });
    deadCount_ = 0;
    for (const auto& s : states_) deadCount_ += s->dead ? 1 : 0;
}

void RoutineScheduler::StopEverything() {
    byOwner_.clear(); // every owner's list goes at once
    for (const auto& s : states_) Finish(*s);
    CollectFinished();
}

} // namespace engine
