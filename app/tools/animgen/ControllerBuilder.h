#pragma once
// BuildController: one animation recipe on its model recipe, as an
// animation controller document (engine/anim/AnimationController.h):
//   - a trigger per state, named after it; the first state is the default;
//   - from any state (itself included, so a trigger never waits for a later
//     state) a 0.2 s cross-fade to the state whose trigger is set;
//   - a state that does not loop fades back to the default as it ends;
//   - each move a track on the node's path below the model's root, holding
//     the rest pose plus the move's offset. Waves are sampled 16 times per
//     cycle and drawn linearly; keys are eased ("smooth").
// Values are rounded to 1/10000 so the text is stable and short.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tools/animgen/AnimationRecipe.h"
#include "app/tools/modelgen/Recipe.h"

namespace animgen {

/// Empty with `error` set when a move names a node the model does not have.
std::optional<nlohmann::json> BuildController(const AnimationRecipe& recipe, const modelgen::Recipe& model,
                                              std::string& error);

} // namespace animgen
