#pragma once
// Canvas: one square picture being painted, shape copy after shape copy.
//
// Usual order: Canvas(size) -> Paint(shape, copy) for every copy of every
// shape, in order -> ToImage(). Painting keeps premultiplied colour in double
// precision; ToImage rounds it once, so overlapping soft edges blend without
// banding.
#include <vector>

#include "app/tools/spritegen/ShapeCopies.h"
#include "app/tools/spritegen/SpriteBook.h"
#include "engine/platform/PngImage.h"

namespace spritegen {

class Canvas {
public:
    /// A transparent picture `size` x `size` pixels (size >= 1).
    explicit Canvas(int size);

    /// Paints (or, for an erasing shape, takes away) one copy of `shape`.
    void Paint(const Shape& shape, const ShapeCopy& copy);

    /// The picture, 8-bit straight RGBA. Pixels left fully transparent take
    /// the colour of the visible ones nearby (and the picture's mean colour
    /// farther off), so a filtered texture shows no dark fringe at the edges.
    engine::PngImage ToImage() const;

private:
    int size_;
    std::vector<double> premultiplied_;  // R G B A per pixel, rows top-down
};

} // namespace spritegen
