#pragma once
// DecorationTemplate: what an object template says about the placeable
// object it makes, read without instantiating it — the fields of the
// Decoration on its root (footprint, ground rules), its base templates
// merged in. Lets a park action check a placement before anything exists.
#include <optional>

#include "game/board/PlacedObject.h"

namespace engine {
struct Prefab;
}

namespace Marrowick::Wildmere {

class DecorationTemplate {
public:
    /// The object `prefab` makes, unplaced (tile (0, 0), orientation 0), with
    /// its template path and name; empty when the root carries no Decoration
    /// (or a subclass). Fields a template leaves out, or gives a value of the
    /// wrong type, keep the component's defaults.
    static std::optional<PlacedObject> Read(const engine::Prefab& prefab);
};

} // namespace Marrowick::Wildmere
