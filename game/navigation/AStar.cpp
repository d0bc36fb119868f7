#include "game/navigation/AStar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/navigation/Distance.h"
#include "game/navigation/PriorityQueue.h"

namespace Marrowick::Wildmere::Tools {

namespace {

// What one search knows of a node, by id, in 32 bytes. A record belongs to
// the current search when its mark is the search's generation << 3 plus one
// of the states below, so starting a search clears nothing. What the search
// asks of a node (does it admit the rules, its weight, its distance to the
// goal) is asked once per search: none of it changes while the search runs.
struct Slot {
    IConnection* node = nullptr;
    float cost = 0.0f;
    float toGoal = 0.0f;
    float weight = 0.0f;
    /// The cost at the node's last expansion; NaN before its first.
    float expandedCost = 0.0f;
    int from = -1;
    std::uint32_t mark = 0;
};

/// Found without being asked: the start, until it is met as a neighbour.
constexpr std::uint32_t kStart = 1;
/// Asked: it does not admit the rules.
constexpr std::uint32_t kRefused = 2;
/// Asked, it admits the rules, and found.
constexpr std::uint32_t kReached = 3;
constexpr std::uint32_t kGenerations = 1u << 29;

class SearchState {
public:
    /// Starts a search; its marks are what it returns plus a state.
    std::uint32_t Begin() {
        if (++generation_ == kGenerations) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
        open.Clear();
        return generation_ << 3;
    }
    /// The records, with room for id `id` (>= 0; std::out_of_range below).
    /// Growing moves them: pointers from before are stale.
    Slot* Reach(int id) {
        if (id < 0) throw std::out_of_range("node id below 0");
        if (static_cast<std::size_t>(id) >= slots_.size()) slots_.resize(static_cast<std::size_t>(id) + 1);
        return slots_.data();
    }
    std::size_t size() const { return slots_.size(); }
    const Slot& operator[](int id) const { return slots_[static_cast<std::size_t>(id)]; }

    PriorityQueue open;

private:
    std::vector<Slot> slots_;
    std::uint32_t generation_ = 0;
};

SearchState& State() {
    thread_local SearchState state;
    return state;
}

// What the search asks of a node when it first meets it: its weight and
// distance to the goal, and (the answer) whether it admits the rules.
bool Ask(Slot& slot, IConnection* node, const IRules* rules, const engine::Vector3& goal) {
    slot.node = node;
    slot.weight = node->weight();
    slot.toGoal = Distance(node->position(), goal);
    return node->CheckRules(rules);
}

// The chain from `last` back to the start, written first to last.
void ReversePath(const SearchState& state, int last, std::vector<IConnection*>& route) {
    for (int id = last; id >= 0; id = state[id].from) route.push_back(state[id].node);
    std::reverse(route.begin(), route.end());
}

} // namespace

std::vector<IConnection*> AStar::Process(IConnection* start, IConnection* end, const IRules* rules) {
    std::vector<IConnection*> route;
    Process(start, end, rules, route);
    return route;
}

void AStar::Process(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route) {
    SearchState& state = State();
    const std::uint32_t marks = state.Begin();
    PriorityQueue& open = state.open;
    const engine::Vector3 goal = end->position();
    const int startId = start->id();
    Slot* slots = state.Reach(startId);
    std::size_t size = state.size();
    Slot& first = slots[startId];
    first.node = start;
    first.mark = marks + kStart;
    first.cost = 0.0f;
    first.expandedCost = std::numeric_limits<float>::quiet_NaN();
    first.from = -1;
    open.Push(0.0f, startId);
    int closest = startId;
    float closestDistance = Distance(start->position(), goal);
    while (const auto popped = open.Pop()) {
        const int cid = *popped;
        Slot& current = slots[cid];
        IConnection* c = current.node;
        if (c == end) break;
        // A node popped again without a cheaper way to it since it was last
        // expanded would offer every neighbour the costs it already has.
        if (current.expandedCost == current.cost) continue;
        current.expandedCost = current.cost;
        const float cost = current.cost;
        for (const IConnection::Link& link : c->links()) {
            IConnection* nb = link.node;
            if (nb == c) continue;
            const int id = link.id;
            if (static_cast<std::size_t>(id) >= size) {
                slots = state.Reach(id);
                size = state.size();
            }
            Slot& slot = slots[id];
            bool foundNow = false;
            if (slot.mark != marks + kReached) {
                if (slot.mark == marks + kRefused) continue;
                const bool wasStart = slot.mark == marks + kStart;
                if (!Ask(slot, nb, rules, goal)) {
                    slot.mark = marks + kRefused;
                    continue;
                }
                slot.mark = marks + kReached;
                if (!wasStart) {
                    foundNow = true;
                    slot.expandedCost = std::numeric_limits<float>::quiet_NaN();
                    if (closestDistance > slot.toGoal) {
                        closest = id;
                        closestDistance = slot.toGoal;
                    }
                }
            }
            // Sum in this order: equal routes must tie bit for bit.
            const float newCost = cost + (link.length + slot.weight);
            if (!foundNow && !(newCost < slot.cost)) continue;
            slot.cost = newCost;
            slot.from = cid;
            open.Push(slot.toGoal, id);
        }
    }
    open.Clear();
    route.clear();
    const int endId = end->id();
    // The start counts as found whether or not it admits the rules.
    const bool reached =
        endId == startId || (static_cast<std::size_t>(endId) < size && slots[endId].mark == marks + kReached);
    ReversePath(state, reached ? endId : closest, route);
}

} // namespace Marrowick::Wildmere::Tools
