/*
 * Expands the open node nearest to the goal; the cost so far only decides which predecessor a node
 * keeps, so the route need not be the cheapest. The map owns the records, while the queue and the
 * predecessor links borrow pointers into it that stay valid until the function returns. If the
 * goal is never found, the route leads to the found node nearest to it.
 */
#pragma once
// ReferenceSearch: the route search written the plain way — a list-backed
// queue scanned front to back, one record object per found node in an
// ordered map — against which the fast search must give identical routes.
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "game/navigation/Distance.h"
#include "game/navigation/IConnection.h"

namespace nav_test {

namespace Tools = Marrowick::Wildmere::Tools;

inline std::vector<Tools::IConnection*> ReferenceSearch(Tools::IConnection* start, Tools::IConnection* end,
                                                        const Tools::IRules* rules) {
    struct Item {
        Tools::IConnection* item;
        float cost;
        float priority;
        Item* from;
    };
    using Tools::Distance;
    std::list<Item*> open;
    std::map<int, std::unique_ptr<Item>> found;
    // The strict comparison keeps the earliest queued of equal priorities, which decides the route
    // on ties. The queue must not be empty.
    auto pop = [&open] {
        auto best = open.begin();
        for (auto it = open.begin(); it != open.end(); ++it)
            if ((*best)->priority > (*it)->priority) best = it;
        Item* result = *best;
        open.erase(best);
        return result;
    };
    found[start->id()] = std::make_unique<Item>(Item{start, 0.0f, 0.0f, nullptr});
    open.push_back(found[start->id()].get());
    int closest = start->id();
    float closestDistance = Distance(start->position(), end->position());
    while (!open.empty()) {
        Item* popped = pop();
        Tools::IConnection* c = popped->item;
        if (c == end) break;
        for (int i = 0; i < c->count(); ++i) {
            Tools::IConnection* nb = (*c)[i];
            if (nb == c || !nb->CheckRules(rules)) continue;
            // The step is summed before it is added to the cost so far. Float addition depends on
            // grouping, so another order could turn a tie into a difference.
            const float newCost = popped->cost + (Distance(c->position(), nb->position()) + nb->weight());
            Item* entry;
            if (auto it = found.find(nb->id()); it != found.end()) {
                // An equal cost keeps the earlier predecessor.
                if (!(newCost < it->second->cost)) continue;
                entry = it->second.get();
                entry->cost = newCost;
                entry->from = found[c->id()].get();
            } else {
                found[nb->id()] = std::make_unique<Item>(Item{nb, newCost, 0.0f, found[c->id()].get()});
                entry = found[nb->id()].get();
                if (closestDistance > Distance(nb->position(), end->position())) {
                    closest = nb->id();
                    closestDistance = Distance(nb->position(), end->position());
                }
            }
            entry->priority = Distance(end->position(), nb->position());
            // An improved node is queued again even if it is still waiting, so one record can be
            // in the list twice.
            open.push_back(entry);
        }
    }
    // Following the links from the last node runs backwards, so each node goes in at the front and
    // the route reads from start to goal.
    const Item* last = found.contains(end->id()) ? found[end->id()].get() : found[closest].get();
    std::vector<Tools::IConnection*> route;
    for (; last; last = last->from) route.insert(route.begin(), last->item);
    return route;
}

} // namespace nav_test
