/*
 * Adds up the triangles of each node's primitives; a model without geometry gives zero.
 */
#include "app/tools/modelgen/Model.h"

namespace modelgen {

int Model::triangleCount() const {
    int count = 0;
    for (const ModelNode& node : nodes) {
        for (const ModelPrimitive& p : node.primitives) count += p.geometry.triangleCount();
    }
    return count;
}

} // namespace modelgen
