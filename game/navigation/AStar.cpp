#include "game/navigation/AStar.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "game/navigation/Distance.h"
#include "game/navigation/PriorityQueue.h"

namespace Marrowick::Wildmere::Tools {

namespace {

// Per-id records of one search. A slot belongs to the current search when
// its generation matches, so starting a search clears nothing. Whether a
// node admits the rules and its distance to the goal are asked once per
// search: both are pure functions of the node for the search's duration.
class SearchState {
public:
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
    /// Does `node` admit the rules? Asks it the first time in this search.
    bool Admits(IConnection* node) {
        Slot& slot = SlotOf(node);
        if (slot.seen != generation_) {
            slot.seen = generation_;
            slot.node = node;
            slot.admits = node->CheckRules(rules_);
            slot.toGoal = Distance(node->position(), end_->position());
        }
        return slot.admits;
    }
    /// Records a node Admits has seen, or the start, which is not asked
    /// until it is met again as a neighbour.
    void Record(IConnection* node, float cost, int from) {
        Slot& slot = SlotOf(node);
        if (slot.seen != generation_) {
            slot.node = node;
            slot.toGoal = Distance(node->position(), end_->position());
        }
        slot.found = generation_;
        slot.cost = cost;
        slot.from = from;
    }
    float Cost(int id) const { return slots_[static_cast<std::size_t>(id)].cost; }
    float ToGoal(int id) const { return slots_[static_cast<std::size_t>(id)].toGoal; }
    void Improve(int id, float cost, int from) {
        Slot& slot = slots_[static_cast<std::size_t>(id)];
        slot.cost = cost;
        slot.from = from;
    }
    IConnection* Node(int id) const { return slots_[static_cast<std::size_t>(id)].node; }
    int From(int id) const { return slots_[static_cast<std::size_t>(id)].from; }

    PriorityQueue open;

private:
    struct Slot {
        IConnection* node = nullptr;
        float cost = 0.0f;
        float toGoal = 0.0f;
        int from = -1;
        std::uint32_t found = 0;
        std::uint32_t seen = 0;
        bool admits = false;
    };
    Slot& SlotOf(const IConnection* node) {
        const int id = node->id();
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
    state.Record(start, 0.0f, -1);
    state.open.Push(0.0f, start->id());
    int closest = start->id();
    float closestDistance = Distance(start->position(), end->position());
    while (const auto popped = state.open.Pop()) {
        IConnection* c = state.Node(*popped);
        if (c == end) break;
        const float cost = state.Cost(*popped);
        const engine::Vector3& at = c->position();
        for (IConnection* nb : c->neighbours()) {
            if (nb == c || !state.Admits(nb)) continue;
            // Sum in this order: equal routes must tie bit for bit.
            const float newCost = cost + (Distance(at, nb->position()) + nb->weight());
            const int id = nb->id();
            if (state.Found(id)) {
                if (!(newCost < state.Cost(id))) continue;
                state.Improve(id, newCost, c->id());
            } else {
                state.Record(nb, newCost, c->id());
                if (closestDistance > state.ToGoal(id)) {
                    closest = id;
                    closestDistance = state.ToGoal(id);
                }
            }
            state.open.Push(state.ToGoal(id), id);
        }
    }
    state.open.Clear();
    route.clear();
    ReversePath(state, state.Found(end->id()) ? end->id() : closest, route);
}

} // namespace Marrowick::Wildmere::Tools
