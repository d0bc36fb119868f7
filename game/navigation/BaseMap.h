#pragma once
// BaseMap: levels of nodes keyed by id, enumerated in ascending id. The map
// owns every node it was given (a subclass may list nodes it owns itself); a
// node lives until the map is cleared or destroyed, so holders that outlive
// a rebuild keep ids, not pointers.
//
// Errors (std::out_of_range, std::runtime_error) are the documented misuse
// conditions: no level at all for operator[] and CountCell, a gap or a
// duplicate id in SetAbstractLevel.
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "game/navigation/IConnection.h"
#include "game/navigation/IMap.h"

namespace Marrowick::Wildmere::Tools {

class BaseMap : public IMap<IConnection> {
public:
    /// A level: (id, node) pairs in ascending id.
    using Level = std::vector<std::pair<int, IConnection*>>;

    /// The level-0 node with `id`, or null when level 0 lacks it.
    /// std::out_of_range when the map has no level.
    IConnection* operator[](int id) const override;
    /// Number of level-0 nodes; std::out_of_range when the map has no level.
    int CountCell() const override;
    int LevelCount() const override { return static_cast<int>(map_.size()); }
    /// Level-0 ids in ascending order.
    std::vector<int> GetIds() const;
    /// The level-0 node nearest to `position` (world units) among those that
    /// admit `rules` (all nodes when null); the first in id order on ties; the
    /// first node when none admits them; null for an empty level 0.
    virtual IConnection* GetNearest(const engine::Vector3& position, const IRules* rules) const;
    /// Adds `nodes` as level `level`, which must be at most LevelCount().
    /// "Missing abstract level between A and B" for a gap; "Map already
    /// contains cell with id N!" for a duplicate (the nodes before it stay).
    void SetAbstractLevel(std::vector<std::unique_ptr<IConnection>> nodes, int level) override;

protected:
    /// Empties the map: no levels, no nodes.
    void Clear();
    /// Adds one empty level at the top.
    void AddLevel();
    /// Adds `node` (taking it) to the top level; false, dropping the node,
    /// when that level already holds its id.
    bool AddToTopLevel(std::unique_ptr<IConnection> node);
    /// The same for a node the subclass owns and keeps alive while it is listed.
    bool AddToTopLevel(IConnection* node) { return Insert(map_.back(), node->id(), node); }
    /// The same for every node of `nodes` in order, up to the first whose id
    /// is taken (false; the nodes before it stay).
    template <class Node>
    bool AddAllToTopLevel(std::span<Node> nodes) {
        Level& level = map_.back();
        level.reserve(level.size() + nodes.size());
        for (Node& node : nodes)
            if (!Insert(level, node.id(), &node)) return false;
        return true;
    }
    const std::vector<Level>& levels() const { return map_; }

private:
    static IConnection* Find(const Level& level, int id);
    /// Inserts in id order; false when the id is taken. Ascending ids are
    /// appended at once.
    static bool Insert(Level& level, int id, IConnection* node) {
        if (!level.empty() && level.back().first >= id) return InsertInside(level, id, node);
        level.emplace_back(id, node);
        return true;
    }
    static bool InsertInside(Level& level, int id, IConnection* node);

    std::vector<Level> map_;
    /// The storage of the last cleared level 0, emptied, reused by the next
    /// first level: a map rebuilt again and again allocates it once.
    Level spare_;
    std::vector<std::unique_ptr<IConnection>> nodes_;
};

} // namespace Marrowick::Wildmere::Tools
