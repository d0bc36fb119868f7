#pragma once
// AnimationRecipe: the animations of one model as the generator reads them
// (AnimationRecipeReader.h has the file format): named states, each a clip of
// moves on the model's nodes, given as offsets from the node's rest pose so
// a recipe survives changes to the model's proportions. Angles in degrees,
// lengths in world units, times in seconds.
#include <array>
#include <string>
#include <vector>

namespace animgen {

using Vec3 = std::array<float, 3>;

/// What a move drives: rotation (added to the rest rotation), position
/// (added to the pivot) or scale (added to 1).
enum class Channel { Turn, Move, Scale };

/// An offset at a fraction 0..1 of the clip's length.
struct MoveKey {
    float at = 0.0f;
    Vec3 offset{0, 0, 0};
};

/// One node's motion in a clip: a wave (amplitude x sin(2 pi (cycles x t /
/// length + phase)) on each axis, sampled evenly, linear between samples) or
/// eased keys (ease in and out of each key).
struct Move {
    std::string node;
    Channel channel = Channel::Turn;
    Vec3 wave{0, 0, 0};
    int cycles = 1;
    float phase = 0.0f;
    std::vector<MoveKey> keys;
};

/// A state of the controller, with its own trigger of the same name. The
/// first state is the default; a state that does not loop returns to it when
/// its clip ends.
struct StateRecipe {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Move> moves;
};

struct AnimationRecipe {
    /// Resource path below Animations/ without extension ("Animaux/Lion").
    std::string path;
    /// The model recipe's path below assets/models ("Animaux/Lion").
    std::string model;
    std::vector<StateRecipe> states;
};

} // namespace animgen
