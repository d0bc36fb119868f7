#include "game/navigation/AStar.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "game/navigation/Distance.h"
#include "game/navigation/PriorityQueue.h"

namespace Marrowick::Wildmere::Tools {

namespace {

// Per-id records of one search. A slot belongs to the current search when
// its generation matches, so starting a search clears nothing. What the
// search asks of a node is asked once per search: none of it changes while
// the search runs.
class SearchState {
public:
    struct Slot {
        IConnection* node = nullptr;
        float weight = 0.0f;
        float cost = 0.0f;
        float toGoal = 0.0f;
        float expandedCost = 0.0f;
        int from = -1;
        std::uint32_t found = 0;
        std::uint32_t seen = 0;
        std::uint32_t expanded = 0;
        bool admits = false;
    };

    void Begin(const IRules* rules, const IConnection* end) {
        if (++generation_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
        rules_ = rules;
        end_ = end;
        open.Clear();
    }
    bool Found(int id) const {
        return id < static_cast<int>(slots_.size()) && slots_[static_cast<std::size_t>(id)].found == generation_;
    }
    /// The slot of `node` (id `id`), with what the search asks of a node —
    /// whether it admits the rules, its weight, its distance to
    /// the goal — filled the first time the search meets it.
    Slot& Meet(IConnection* node, int id) {
        Slot& slot = SlotOf(id);
        if (slot.seen != generation_) {
            slot.seen = generation_;
            slot.node = node;
            slot.admits = node->CheckRules(rules_);
            slot.weight = node->weight();
            slot.toGoal = Distance(node->position(), end_->position());
        }
        return slot;
    }
    bool IsFound(const Slot& slot) const { return slot.found == generation_; }
    void MarkFound(Slot& slot) { slot.found = generation_; }

    /// Records the start, which is asked whether it admits the rules only
    /// when it is met again as a neighbour.
    void RecordStart(IConnection* node) {
        Slot& slot = SlotOf(node->id());
        slot.node = node;
        slot.found = generation_;
        slot.cost = 0.0f;
        slot.from = -1;
    }
    float Cost(int id) const { return slots_[static_cast<std::size_t>(id)].cost; }
    IConnection* Node(int id) const { return slots_[static_cast<std::size_t>(id)].node; }
    /// Marks node `id` expanded at its current cost; false when it already
    /// was at that cost, so expanding it again could change nothing.
    bool StartExpansion(int id) {
        Slot& slot = slots_[static_cast<std::size_t>(id)];
        if (slot.expanded == generation_ && slot.expandedCost == slot.cost) return false;
        slot.expanded = generation_;
        slot.expandedCost = slot.cost;
        return true;
    }
    int From(int id) const { return slots_[static_cast<std::size_t>(id)].from; }

    PriorityQueue open;

private:
    Slot& SlotOf(int id) {
        if (id < 0) throw std::out_of_range("node id below 0");
        if (id >= static_cast<int>(slots_.size())) slots_.resize(static_cast<std::size_t>(id) + 1);
        return slots_[static_cast<std::size_t>(id)];
    }

    std::vector<Slot> slots_;
    std::uint32_t generation_ = 0;
    const IRules* rules_ = nullptr;
    const IConnection* end_ = nullptr;
};

SearchState& State() {
    thread_local SearchState state;
    return state;
}

// The chain from `last` back to the start, written first to last.
void ReversePath(const SearchState& state, int last, std::vector<IConnection*>& route) {
    for (int id = last; id >= 0; id = state.From(id)) route.push_back(state.Node(id));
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
    state.Begin(rules, end);
    state.RecordStart(start);
    state.open.Push(0.0f, start->id());
    int closest = start->id();
    float closestDistance = Distance(start->position(), end->position());
    while (const auto popped = state.open.Pop()) {
        const int cid = *popped;
        IConnection* c = state.Node(cid);
        if (c == end) break;
        // A node popped again without a cheaper way to it since it was last
        // expanded would offer every neighbour the costs it already has.
        if (!state.StartExpansion(cid)) continue;
        const float cost = state.Cost(cid);
        const std::span<IConnection* const> neighbours = c->neighbours();
        const std::span<const float> distances = c->distances();
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
            IConnection* nb = neighbours[i];
            if (nb == c) continue;
            const int id = nb->id();
            auto& slot = state.Meet(nb, id);
            if (!slot.admits) continue;
            // Sum in this order: equal routes must tie bit for bit.
            const float newCost = cost + (distances[i] + slot.weight);
            if (state.IsFound(slot)) {
                if (!(newCost < slot.cost)) continue;
            } else {
                state.MarkFound(slot);
                if (closestDistance > slot.toGoal) {
                    closest = id;
                    closestDistance = slot.toGoal;
                }
            }
            slot.cost = newCost;
            slot.from = cid;
            state.open.Push(slot.toGoal, id);
        }
    }
    state.open.Clear();
    route.clear();
    ReversePath(state, state.Found(end->id()) ? end->id() : closest, route);
}

} // namespace Marrowick::Wildmere::Tools
