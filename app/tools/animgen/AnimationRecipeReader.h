#pragma once
// ReadAnimationRecipe: parses and checks one animation recipe. Format:
//   {
//     "model": "Animaux/Lion",                 the model recipe it moves
//     "states": [                              the first is the default state
//       { "name": "Walk", "length": 0.7, "loop": true,
//         "moves": [
//           { "node": "LegFL", "channel": "turn", "wave": [28, 0, 0] },
//           { "node": "LegFR", "channel": "turn", "wave": [28, 0, 0], "phase": 0.5 },
//           { "node": "Body", "channel": "move", "wave": [0, 0.03, 0], "cycles": 2 },
//           { "node": "Head", "channel": "turn",
//             "keys": [ [0, [0, 0, 0]], [0.4, [0, 35, 0]], [1, [0, 0, 0]] ] } ] } ]
//   }
// "channel" is turn (degrees), move (world units) or scale (added to 1);
// a move has either "wave" (amplitudes per axis; "cycles" whole cycles per
// clip, default 1; "phase" in cycles, default 0) or "keys" ([fraction of the
// length 0..1, offset] in increasing order). Unknown keys, duplicate state
// names and out-of-range values are errors naming their place in the file.
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/animgen/AnimationRecipe.h"

namespace animgen {

struct AnimationRecipeReadResult {
    std::optional<AnimationRecipe> recipe;
    /// When `recipe` is empty: where and what is wrong.
    std::string error;
};

/// `path` is the recipe's resource path ("Animaux/Lion").
AnimationRecipeReadResult ReadAnimationRecipe(std::string_view json, const std::string& path);

} // namespace animgen
