#pragma once
// HeatMap: how attractive each navigation node is to one kind of animal.
// Filled by the animal manager; nothing turns it into node weights, so it
// does not steer the walkers.
#include <map>

namespace Marrowick::Wildmere {

class HeatMap {
public:
    struct Data {
        int weight = 0;
        int attractivness = 0;
    };

    /// The node's data, or null. Valid until the node is removed.
    Data* operator[](int id);
    void ClearNodes() { datas_.clear(); }
    /// Stores `d` under `id` unless `id` is present.
    void AddNode(const Data& d, int id) { datas_.emplace(id, d); }
    /// Replaces the attractiveness of a present node; nothing otherwise.
    void AddAttractiveness(int id, int attractivness);
    int size() const { return static_cast<int>(datas_.size()); }

private:
    std::map<int, Data> datas_;
};

} // namespace Marrowick::Wildmere
