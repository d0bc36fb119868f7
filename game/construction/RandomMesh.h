#pragma once
// RandomMesh: gives copies of one template different shapes. Just before
// its first update it draws a = 0..S - 1 (S the sum of the weights) and walks
// the pool in order while a > 0, subtracting each entry's weight; the entry
// that brings a to 0 or below gives its mesh to the object's MeshFilter
// (a = 0 keeps the object's own mesh). Then it removes itself.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Mesh;
}

namespace Marrowick::Wildmere {

class RandomMesh : public engine::Behaviour {
public:
    struct PopRatio {
        std::shared_ptr<engine::Mesh> mesh;
        /// Relative weight (>= 0).
        int dropProbability = 1;
    };
    std::vector<PopRatio> meshPool;

    /// The entry of `pool` a draw of `a` picks, or null to keep the own mesh.
    static const PopRatio* Pick(const std::vector<PopRatio>& pool, int a);

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
