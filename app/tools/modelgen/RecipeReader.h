#pragma once
// ReadRecipe / ReadPalette: parse and check model recipes and the palette
// (JSON). Unknown keys, unknown colours, out-of-range sizes and duplicate
// node names are errors naming where they are, so the builder can trust
// what it gets.
//
// Palette (assets/models/palette.json): { "colors"*: { "name": "#rrggbb", ... } }
//
// Recipe (assets/models/<Folder>/<Name>.json; keys optional unless marked *;
// vectors are [x, y, z]):
//   { "footprint": [squares along X, along Z, levels] (default [1, 1, 1]),
//     "ground": where it may stand: land (default) | water | any,
//     "budget": most triangles (default by folder, see DefaultBudget),
//     "nodes"*: [node] }
//   node: { "name"*, "at" (pivot in the parent), "turn" (degrees), "layer",
//           "mirror" (name of a copy mirrored across the parent's X = 0),
//           "parts": [part], "children": [node] }
//           A node without parts is an empty marker (Camera, Seat1, ...).
//   part: { "shape"*: box | ellipsoid | sphere | capsule | cylinder | cone | torus | wedge | extrusion,
//           "size"* (a number for all three, or [x, y, z]; 0.01..40), "at", "turn",
//           "color"* (a palette name), "glow", "flat", "mirror",
//           "round" (box edge radius), "taper" (cylinder top / bottom radius; cone: 0),
//           "segments" (3..48), "rings" (2..24),
//           "outline" (extrusion: [[x, y], ...], 3..64 points, counter-clockwise) }
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/modelgen/Recipe.h"

namespace modelgen {

struct RecipeReadResult {
    std::optional<Recipe> recipe;
    /// When `recipe` is empty: what is wrong and where ("nodes[0].parts[2].size: ...").
    std::string error;
};

struct PaletteReadResult {
    std::optional<Palette> palette;
    std::string error;
};

/// `path`: the recipe's resource path below Models/ ("Animaux/Lion"); its
/// first folder picks the default budget.
RecipeReadResult ReadRecipe(std::string_view json, const std::string& path, const Palette& palette);
PaletteReadResult ReadPalette(std::string_view json);

/// Triangle budget of a folder: animals and characters 2,500, buildings and
/// vehicles 4,000, everything else (small decorations) 800.
int DefaultBudget(std::string_view folder);

} // namespace modelgen
