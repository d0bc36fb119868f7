#pragma once
// AStar: the route search. A greedy best-first expansion: the open set is
// ordered by straight-line distance to the goal alone (ties: pushed first),
// while the walked cost (distance plus the weights of the nodes entered)
// only decides which predecessor a node keeps; a node whose cost improves
// is pushed and expanded again (no closed set). The search ends when the
// goal is popped. Routes are short on an open board, not always cheapest.
//
// Process always answers a route from `start`: to `end` when it was
// reached, else to the reached node nearest to `end` in a straight line
// (the first found on ties); `start` alone when nothing around it admits
// the agent. Every node after `start` admits `rules`; `start` is not tested.
//
// Bookkeeping lives in flat arrays indexed by node id, kept per thread and
// reused, so a query allocates only while the largest id seen grows (and
// the returned vector, unless the caller's buffer is used). Node ids must be
// >= 0; all nodes must belong to one graph that outlives the call.
#include <vector>

#include "game/navigation/IConnection.h"

namespace Marrowick::Wildmere {
class CheckRule;
class SearchGraph;
} // namespace Marrowick::Wildmere

namespace Marrowick::Wildmere::Tools {

class AStar {
public:
    /// The route from `start` to the chosen last node, both included.
    static std::vector<IConnection*> Process(IConnection* start, IConnection* end, const IRules* rules);
    /// Same, written into `route` (cleared first; its capacity is reused).
    /// Board nodes whose block has a SearchGraph (a Map's nodes) asked with
    /// a CheckRule are searched through it, as by the overload below.
    static void Process(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route);
    /// The same route as Process(start, end, &rules, route), read through
    /// `graph`'s compact links when it is Ready and holds both nodes (the
    /// fast way for a board), else through the nodes.
    static void Process(SearchGraph& graph, IConnection* start, IConnection* end, const CheckRule& rules,
                        std::vector<IConnection*>& route);

private:
    /// The search read through the nodes themselves.
    static void Walk(IConnection* start, IConnection* end, const IRules* rules, std::vector<IConnection*>& route);
};

} // namespace Marrowick::Wildmere::Tools
