#pragma once
// ReadSpriteBook: parses and checks the sprite description (JSON) into a
// SpriteBook. Every limit documented in SpriteBook.h is checked here, as are
// unknown keys (a misspelt setting is an error, not a silent default) and
// colours in a tintable set (greys only), so the renderer can trust what it gets.
//
// Layout (keys optional unless marked *; points are [x, y] in design units,
// colours "#rrggbb"; see assets/sprites/sprites.json):
//   { "sets"*: [ { "name"*, "size"* (pixels), "tintable",
//                  "pictures"*: [ { "name" (default: its index), "seed", "shapes"*: [shape] } ] } ] }
//   shape: { "shape"*: circle | ellipse | box | polygon | star | capsule | blade | arc,
//            geometry keys by kind:
//              circle  "at"*, "radius"*          ellipse "at"*, "radii"* ([half width, half height])
//              box     "at"*, "size"*, "round"   polygon "at"*, "points"* ([[x, y], ...]), "round"
//              star    "at"*, "radius"*, "inner", "tips", "round"
//              capsule "from"*, "to"*, "width"* (a number, or [at from, at to])
//              blade   "from"*, "via"*, "to"*, "width"*
//              arc     "at"*, "radius"*, "width"*, "angles" ([start, end], default a whole ring)
//            "turn", "color" (default white), "opacity", "shade", "soft", "erase",
//            "repeat": { "count"*, "first", "step", "around", "move" ([x, y]), "turn",
//                        "scale" (a number or [min, max]), "colors" } }
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/spritegen/SpriteBook.h"

namespace spritegen {

struct SpriteBookReadResult {
    std::optional<SpriteBook> book;
    /// When `book` is empty: what is wrong and where ("sprites.sets[2].pictures[0].shapes[1].radius: ...").
    std::string error;
};

SpriteBookReadResult ReadSpriteBook(std::string_view json);

} // namespace spritegen
