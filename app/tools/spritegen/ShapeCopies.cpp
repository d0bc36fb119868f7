/*
 * Turns a shape's repeat settings into one transform, scale and colour per copy, drawing the
 * jitter from a single random stream started with the given seed. Canvas::Paint takes the
 * resulting copies one at a time.
 */
#include "app/tools/spritegen/ShapeCopies.h"

#include "app/tools/spritegen/SeededRandom.h"
#include "app/tools/spritegen/ShapeDistance.h"

namespace spritegen {

std::vector<ShapeCopy> CopiesOf(const Shape& shape, std::uint64_t seed) {
    const Repeat& repeat = shape.repeat;
    const Point anchor = AnchorOf(shape.geometry);
    const Point around = repeat.around.value_or(anchor);
    SeededRandom random(seed);
    std::vector<ShapeCopy> copies;
    for (int k = 0; k < repeat.count; ++k) {
        // Every draw is made for every copy, in one order, so changing one
        // range never reshuffles the others.
        const double scale = random.Uniform(repeat.scaleMin, repeat.scaleMax);
        // Each copy takes exactly five draws: scale, turn, move x, move y, colour. Raising the
        // count therefore leaves the earlier copies as they were.
        const double turn = shape.turn + random.Uniform(-repeat.turn, repeat.turn);
        // Braces fix the evaluation order, x before y; parentheses would leave it to the compiler
        // and could swap the two draws.
        const Point move{random.Uniform(-repeat.move.x, repeat.move.x), random.Uniform(-repeat.move.y, repeat.move.y)};
        // With no colours, Below(1) still uses up a draw and avoids a modulo by zero.
        const std::size_t pick = random.Below(repeat.colors.empty() ? 1 : repeat.colors.size());
        // Scale and own turn leave the anchor in place, so a ring stays even: first 0 and step 90
        // put four copies at 0, 90, 180 and 270 degrees. The move comes last, so its offset runs
        // along the picture's axes and isn't turned with the ring.
        const Affine place = Affine::Scaling(scale, anchor)
                                 .Then(Affine::Rotation(turn, anchor))
                                 .Then(Affine::Rotation(repeat.first + repeat.step * k, around))
                                 .Then(Affine::Translation(move));
        copies.push_back({place, scale, repeat.colors.empty() ? shape.color : repeat.colors[pick]});
    }
    return copies;
}

} // namespace spritegen
