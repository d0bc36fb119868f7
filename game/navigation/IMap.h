#pragma once
// IMap<T>: a graph of levels, each mapping node ids to nodes. Level 0 holds
// every node; levels 1 and up are coarser graphs laid over it.
#include <memory>
#include <vector>

namespace Marrowick::Wildmere::Tools {

template <class T>
class IMap {
public:
    virtual ~IMap() = default;
    /// The level-0 node with id `id`, or null.
    virtual T* operator[](int id) const = 0;
    virtual int CountCell() const = 0;
    virtual int LevelCount() const = 0;
    /// Adds `nodes` (taking them) as level `level`.
    virtual void SetAbstractLevel(std::vector<std::unique_ptr<T>> nodes, int level) = 0;
};

} // namespace Marrowick::Wildmere::Tools
