#include "game/navigation/AStar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/navigation/Distance.h"
#include "game/navigation/PriorityQueue.h"
#include "game/navigation/SearchGraph.h"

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

// The graph read through its nodes: records by node id, grown as ids are met.
class NodeView {
public:
    NodeView(SearchState& state, const IRules* rules, const engine::Vector3& goal)
        : state_(state), rules_(rules), goal_(goal) {}

    int IndexOf(const IConnection* node) const { return node->id(); }
    /// The record of `index`, making room for it (growing moves the records).
    Slot& At(int index) {
        if (static_cast<std::size_t>(index) >= size_) {
            slots_ = state_.Reach(index);
            size_ = state_.size();
        }
        return slots_[index];
    }
    bool Has(int index) const { return static_cast<std::size_t>(index) < size_; }
    bool Current(int) const { return true; }
    template <class Visit>
    void ForEachStep(int, IConnection* node, Visit visit) const {
        for (const IConnection::Link& link : node->links())
            if (link.node != node) visit(link.id, link.node, link.length);
    }
    // What the search asks of a node when it first meets it: its weight and
    // distance to the goal, and (the answer) whether it admits the rules.
    bool Ask(Slot& slot, int, IConnection* node) const {
        slot.node = node;
        slot.weight = node->weight();
        slot.toGoal = Distance(node->position(), goal_);
        return node->CheckRules(rules_);
    }
    const engine::Vector3& goal() const { return goal_; }

private:
    SearchState& state_;
    const IRules* rules_;
    engine::Vector3 goal_;
    Slot* slots_ = nullptr;
    std::size_t size_ = 0;
};

// The graph read through a SearchGraph: records by block index, all made
// room for at the start; nodes asked without a virtual call.
class FlatView {
public:
    FlatView(SearchState& state, const SearchGraph& graph, const CheckRule& rules, const engine::Vector3& goal)
        : graph_(graph), rules_(rules), goal_(goal), slots_(state.Reach(graph.size() - 1)) {}

    int IndexOf(const IConnection* node) const { return graph_.IndexOf(node); }
    Slot& At(int index) const { return slots_[index]; }
    bool Has(int) const { return true; }
    bool Current(int index) const { return graph_.Current(index); }
    template <class Visit>
    void ForEachStep(int index, IConnection*, Visit visit) const {
        for (const SearchGraph::Step& step : graph_.steps(index)) visit(step.to, nullptr, step.length);
    }
    bool Ask(Slot& slot, int index, IConnection*) const {
        Connection& node = graph_.node(index);
        slot.node = &node;
        slot.weight = node.weight();
        slot.toGoal = Distance(node.position(), goal_);
        return node.Admits(rules_);
    }
    const engine::Vector3& goal() const { return goal_; }

private:
    const SearchGraph& graph_;
    const CheckRule& rules_;
    engine::Vector3 goal_;
    Slot* slots_;
};
// The chain from `last` back to the start, written first to last.
void ReversePath(const SearchState& state, int last, std::vector<IConnection*>& route) {
    for (int id = last; id >= 0; id = state[id].from) route.push_back(state[id].node);
    std::reverse(route.begin(), route.end());
}

// The search itself, over either view. False, with `route` untouched, when
// the view met a node whose links changed since the view's graph was made.
template <class View>
bool Search(View& view, SearchState& state, IConnection* start, IConnection* end, std::vector<IConnection*>& route) {
    const std::uint32_t marks = state.Begin();
    PriorityQueue& open = state.open;
    const int startId = view.IndexOf(start);
    Slot& first = view.At(startId);
    first.node = start;
    first.mark = marks + kStart;
    first.cost = 0.0f;
    first.expandedCost = std::numeric_limits<float>::quiet_NaN();
    first.from = -1;
    open.Push(0.0f, startId);
    int closest = startId;
    float closestDistance = Distance(start->position(), view.goal());
    while (const auto popped = open.Pop()) {
        const int cid = *popped;
        Slot& current = view.At(cid);
        if (current.node == end) break;
        // A node popped again without a cheaper way to it since it was last
        // expanded would offer every neighbour the costs it already has.
        if (current.expandedCost == current.cost) continue;
        if (!view.Current(cid)) {
            open.Clear();
            return false;
        }
        current.expandedCost = current.cost;
        const float cost = current.cost;
        view.ForEachStep(cid, current.node, [&](int id, IConnection* nb, float length) {
            Slot& slot = view.At(id);
            bool foundNow = false;
            if (slot.mark != marks + kReached) {
                if (slot.mark == marks + kRefused) return;
                const bool wasStart = slot.mark == marks + kStart;
                if (!view.Ask(slot, id, nb)) {
                    slot.mark = marks + kRefused;
                    return;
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
            const float newCost = cost + (length + slot.weight);
            if (!foundNow && !(newCost < slot.cost)) return;
            slot.cost = newCost;
            slot.from = cid;
            open.Push(slot.toGoal, id);
        });
    }
    open.Clear();
    route.clear();
    const int endId = view.IndexOf(end);
    // The start counts as found whether or not it admits the rules.
    const bool reached =
        endId == startId || (endId >= 0 && view.Has(endId) && view.At(endId).mark == marks + kReached);
    ReversePath(state, reached ? endId : closest, route);
    return true;
}

} // namespace

std::vector<IConnection*> AStar::Process(IConnection* start, IConnection* end, const IRules* rules) {
    std::vector<IConnection*> route;
    Process(start, end, rules, route);
    return route;
}

void AStar::Process(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route) {
    SearchState& state = State();
    NodeView view(state, rules, end->position());
    Search(view, state, start, end, route);
}

void AStar::Process(SearchGraph& graph, IConnection* start, IConnection* end, const CheckRule& rules,
                    std::vector<IConnection*>& route) {
    if (graph.usable() && graph.IndexOf(start) >= 0 && graph.IndexOf(end) >= 0) {
        SearchState& state = State();
        FlatView view(state, graph, rules, end->position());
        if (Search(view, state, start, end, route)) return;
        graph.Clear();
    }
    Process(start, end, &rules, route);
}

} // namespace Marrowick::Wildmere::Tools
