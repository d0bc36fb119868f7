#include "game/navigation/AStar.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "game/navigation/Distance.h"
#include "game/navigation/PriorityQueue.h"
#include "game/navigation/SearchGraph.h"

namespace Marrowick::Wildmere::Tools {

namespace {

constexpr std::uint32_t kNone = 0xffffffffu;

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
    /// The link of the node's last held push (see SearchState), or kNone.
    std::uint32_t held = kNone;
    int from = -1;
    std::uint32_t mark = 0;
};

/// Found without being asked: the start, until it is met as a neighbour.
constexpr std::uint32_t kStart = 1;
/// Asked: it does not admit the rules.
constexpr std::uint32_t kRefused = 2;
/// Asked, it admits the rules, and found; no entry of it is queued.
constexpr std::uint32_t kReached = 4;
/// Found, with one entry queued (kReached | 1, so `mark | 1` tells both).
constexpr std::uint32_t kQueued = 5;
constexpr std::uint32_t kGenerations = 1u << 29;

// The records and the open set of the searches on one thread.
//
// A node is pushed each time its cost falls. All its pushes share its
// priority (its distance to the goal; the start's first, at 0, pops before
// anything else is pushed), so they would pop in push order, and one popped
// when the node's cost has not fallen since its last expansion would change
// nothing. So at most one entry per node is queued, the earliest that will
// expand it; its other pushes are held, in push order, in a ring of links
// per node (the record keeps the last; all links live in one pool emptied
// by Begin), and stay held when it is expanded. When the cost of a node
// with no entry queued falls, the held pushes that would have been popped
// by now are dropped, the earliest left is queued with its own push number
// and the new push is held; with none left the new push is queued. So the
// search pops what queueing every push would, less the pops that change
// nothing.
class SearchState {
public:
    /// Starts a search; its marks are what it returns plus a state.
    std::uint32_t Begin() {
        if (++generation_ == kGenerations) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            generation_ = 1;
        }
        open.Clear();
        links_.clear();
        return generation_ << 3;
    }
    /// Pushes node `id` (found this search, `slot` its record, `marks` this
    /// search's) after its cost fell.
    void Offer(Slot& slot, int id, std::uint32_t marks) {
        if (slot.mark == marks + kQueued) [[unlikely]] {
            Hold(slot, open.Take());
            return;
        }
        slot.mark = marks + kQueued;
        if (slot.held == kNone) [[likely]]
            open.Push(slot.toGoal, id);
        else
            Requeue(slot, id);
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
    /// A held push: its number, and the next link of its node's ring (from
    /// the last back to the first).
    struct Link {
        std::uint32_t number;
        std::uint32_t next;
    };

    /// Queues the earliest held push of `slot` not passed and holds a new
    /// one; queues the new one when none is left.
    void Requeue(Slot& slot, int id) {
        const std::uint32_t number = open.Take();
        while (slot.held != kNone && open.Passed(slot.toGoal, links_[First(slot)].number)) DropFirst(slot);
        if (slot.held == kNone) {
            open.Push(slot.toGoal, number, id);
            return;
        }
        open.Push(slot.toGoal, links_[First(slot)].number, id);
        DropFirst(slot);
        Hold(slot, number);
    }
    std::uint32_t First(const Slot& slot) const { return links_[slot.held].next; }
    void Hold(Slot& slot, std::uint32_t number) {
        const auto link = static_cast<std::uint32_t>(links_.size());
        links_.push_back({number, slot.held == kNone ? link : First(slot)});
        if (slot.held != kNone) links_[slot.held].next = link;
        slot.held = link;
    }
    void DropFirst(Slot& slot) {
        const std::uint32_t first = First(slot);
        if (first == slot.held) {
            slot.held = kNone;
            return;
        }
        links_[slot.held].next = links_[first].next;
    }

    std::vector<Slot> slots_;
    std::vector<Link> links_;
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
    template <class Visit>
    void ForEachStep(int, IConnection* node, Visit visit) const {
        for (const IConnection::Link& link : node->links())
            if (link.node != node) visit(link.id, link.node, link.length);
    }
    // What the search asks of a node when it first meets it: whether it
    // admits the rules (the answer) and, if so, its weight and distance to
    // the goal.
    bool Ask(Slot& slot, int, IConnection* node) const {
        if (!node->CheckRules(rules_)) return false;
        slot.node = node;
        slot.weight = node->weight();
        slot.toGoal = Distance(node->position(), goal_);
        return true;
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
        : graph_(graph),
          steps_(graph.steps(rules.capability)),
          capability_(CapabilityIndex(rules.capability)),
          clearance_(rules.clearance),
          goal_(goal),
          slots_(state.Reach(graph.size() - 1)) {}

    int IndexOf(const IConnection* node) const { return graph_.IndexOf(node); }
    Slot& At(int index) const { return slots_[index]; }
    bool Has(int) const { return true; }
    template <class Visit>
    void ForEachStep(int index, IConnection*, Visit visit) const {
        for (const SearchGraph::Step& step : steps_[index]) visit(step.to, nullptr, step.length);
    }
    bool Ask(Slot& slot, int index, IConnection*) const {
        Connection& node = graph_.node(index);
        if (!node.Admits(capability_, clearance_)) return false;
        slot.node = &node;
        slot.weight = node.weight();
        slot.toGoal = Distance(node.position(), goal_);
        return true;
    }
    const engine::Vector3& goal() const { return goal_; }

private:
    const SearchGraph& graph_;
    SearchGraph::StepTable steps_;
    /// The rules asked, as Connection::Admits reads them.
    int capability_;
    int clearance_;
    engine::Vector3 goal_;
    Slot* slots_;
};
// The chain from `last` back to the start, written first to last.
void ReversePath(const SearchState& state, int last, std::vector<IConnection*>& route) {
    for (int id = last; id >= 0; id = state[id].from) route.push_back(state[id].node);
    std::reverse(route.begin(), route.end());
}

// The search itself, over either view.
template <class View>
void Search(View& view, SearchState& state, IConnection* start, IConnection* end, std::vector<IConnection*>& route) {
    const std::uint32_t marks = state.Begin();
    PriorityQueue& open = state.open;
    const int startId = view.IndexOf(start);
    Slot& first = view.At(startId);
    first.node = start;
    first.mark = marks + kStart;
    first.cost = 0.0f;
    first.held = kNone;
    first.from = -1;
    open.Push(0.0f, startId);
    int closest = startId;
    float closestDistance = Distance(start->position(), view.goal());
    while (!open.empty()) {
        const int cid = open.Pop();
        Slot& current = view.At(cid);
        if (current.node == end) break;
        // Every pop expands: the entry of an unchanged node is never queued.
        assert(current.mark == marks + kQueued || (cid == startId && current.mark == marks + kStart));
        if (current.mark == marks + kQueued) current.mark = marks + kReached;
        const float cost = current.cost;
        view.ForEachStep(cid, current.node, [&](int id, IConnection* nb, float length) {
            Slot& slot = view.At(id);
            bool foundNow = false;
            if ((slot.mark | 1u) != marks + kQueued) {
                if (slot.mark == marks + kRefused) return;
                const bool wasStart = slot.mark == marks + kStart;
                if (!view.Ask(slot, id, nb)) {
                    slot.mark = marks + kRefused;
                    return;
                }
                slot.mark = marks + kReached;
                if (!wasStart) {
                    foundNow = true;
                    slot.held = kNone;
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
            state.Offer(slot, id, marks);
        });
    }
    open.Clear();
    route.clear();
    const int endId = view.IndexOf(end);
    // The start counts as found whether or not it admits the rules.
    const bool reached =
        endId == startId || (endId >= 0 && view.Has(endId) && (view.At(endId).mark | 1u) == marks + kQueued);
    ReversePath(state, reached ? endId : closest, route);
}

} // namespace

std::vector<IConnection*> AStar::Process(IConnection* start, IConnection* end, const IRules* rules) {
    std::vector<IConnection*> route;
    Process(start, end, rules, route);
    return route;
}

void AStar::Process(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route) {
    // A board node leads to its block's compact graph, which gives the same
    // route faster. Both classes are final: comparing types is the exact test.
    if (typeid(*start) == typeid(Connection) && rules && typeid(*rules) == typeid(CheckRule)) {
        if (SearchGraph* graph = static_cast<Connection*>(start)->searchGraph()) {
            Process(*graph, start, end, static_cast<const CheckRule&>(*rules), route);
            return;
        }
    }
    Walk(start, end, rules, route);
}

void AStar::Walk(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route) {
    SearchState& state = State();
    NodeView view(state, rules, end->position());
    Search(view, state, start, end, route);
}

void AStar::Process(SearchGraph& graph, IConnection* start, IConnection* end, const CheckRule& rules,
                    std::vector<IConnection*>& route) {
    if (graph.Ready() && graph.IndexOf(start) >= 0 && graph.IndexOf(end) >= 0) {
        SearchState& state = State();
        FlatView view(state, graph, rules, end->position());
        Search(view, state, start, end, route);
        return;
    }
    Walk(start, end, &rules, route);
}

} // namespace Marrowick::Wildmere::Tools
