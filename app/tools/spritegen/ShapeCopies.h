#pragma once
// CopiesOf: where each copy of a shape goes, by its own turn and its repeat
// (see Repeat in SpriteBook.h). The same shape and seed always give the same
// copies, in the same order.
#include <cstdint>
#include <vector>

#include "app/tools/spritegen/Affine.h"
#include "app/tools/spritegen/SpriteBook.h"

namespace spritegen {

struct ShapeCopy {
    Affine toPicture;    ///< from the shape's own coordinates to the picture's
    double scale = 1.0;  ///< the uniform scale within toPicture, > 0
    Color color;
};

/// `seed` picks the jitter: the picture's seed mixed with the shape's place in it.
std::vector<ShapeCopy> CopiesOf(const Shape& shape, std::uint64_t seed);

} // namespace spritegen
