#pragma once
// IConnection: one node of a navigation graph — an id unique within one
// level of its map, a world position, its neighbours, an extra entry cost
// and a rule record that decides which agents it admits.
//
// Neighbour pointers are not owned: the map that owns the nodes keeps them
// alive, and a node's neighbours belong to the same map.
#include <span>

#include "engine/core/Math.h"
#include "game/navigation/IRules.h"

namespace Marrowick::Wildmere::Tools {

class IConnection {
public:
    /// One neighbour: the node, its id and the straight-line distance
    /// (Distance.h) to it.
    struct Link {
        IConnection* node;
        int id;
        float length;
    };

    virtual ~IConnection() = default;

    /// The node's rule record; null when it has none. Valid while the node lives.
    virtual IRules* rules() const = 0;
    virtual void setRules(IRules* rules) = 0;
    /// Unique within one level of a map; the search needs it >= 0.
    virtual int id() const = 0;
    /// Centre of the node in world units.
    virtual const engine::Vector3& position() const = 0;
    /// Neighbour `index`, 0..count() - 1, in the order they were added;
    /// std::out_of_range outside.
    virtual IConnection* operator[](int index) const = 0;
    virtual int count() const = 0;
    /// All neighbours in order; valid until the next AddConnection.
    virtual std::span<const Link> links() const = 0;
    /// Extra cost of entering this node, added to the walked distance.
    virtual float weight() const = 0;
    virtual void setWeight(float weight) = 0;
    /// True when the node admits an agent described by `rules`.
    virtual bool CheckRules(const IRules* rules) const = 0;
    /// Appends `node` unless it is already a neighbour.
    virtual void AddConnection(IConnection* node) = 0;
};

} // namespace Marrowick::Wildmere::Tools
