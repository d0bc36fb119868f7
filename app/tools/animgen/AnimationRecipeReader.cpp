/*
 * Parses a recipe's JSON and checks it on the way down, from the document to its states, their
 * moves and the moves' keys. Each level builds the path of the value it looks at, and a failed
 * check throws a JsonError with that place in it. ReadAnimationRecipe catches the error and
 * returns its text, so a caller gets either a whole recipe or a message, not a partly filled one.
 */
#include "app/tools/animgen/AnimationRecipeReader.h"

#include <set>

#include "app/tools/spritegen/JsonNode.h"

namespace animgen {

using spritegen::JsonError;
using spritegen::JsonNode;
using Json = nlohmann::json;

namespace {

// Bounds each axis in both directions and for all three channels alike, whether the number is in
// degrees, world units or scale.
constexpr double kMaxOffset = 360.0;
constexpr double kMaxLength = 60.0;

// The size is checked before indexing, and a bad second number is reported at `path` plus "[1]".
Vec3 ReadVec3(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) JsonNode::Fail(path, "must be a list of three numbers");
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = static_cast<float>(JsonNode::CheckedNumber(value[i], path + "[" + std::to_string(i) + "]",
                                                            -kMaxOffset, kMaxOffset));
    return out;
}

Channel ReadChannel(const JsonNode& node) {
    const std::string name = node.Text("channel");
    if (name == "turn") return Channel::Turn;
    if (name == "move") return Channel::Move;
    if (name == "scale") return Channel::Scale;
    // Fail throws, so no return value is needed after it.
    node.Fail(node.Path("channel"), "must be turn, move or scale");
}

std::vector<MoveKey> ReadKeys(const JsonNode& node) {
    const Json& list = node.Required("keys");
    const std::string path = node.Path("keys");
    if (!list.is_array() || list.empty()) JsonNode::Fail(path, "must be a non-empty list");
    std::vector<MoveKey> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        if (!list[i].is_array() || list[i].size() != 2) JsonNode::Fail(where, "must be [fraction, [x, y, z]]");
        MoveKey key{static_cast<float>(JsonNode::CheckedNumber(list[i][0], where + "[0]", 0.0, 1.0)),
                    ReadVec3(list[i][1], where + "[1]")};
        // Fractions must rise strictly, so two keys cannot share a time. The comparison is made
        // after narrowing to float, as that is the value stored. The first key need not be at 0,
        // nor the last at 1.
        if (!keys.empty() && key.at <= keys.back().at) JsonNode::Fail(where, "must come after the key before it");
        keys.push_back(key);
    }
    return keys;
}

Move ReadMove(const JsonNode& node) {
    node.AllowOnly({"node", "channel", "wave", "cycles", "phase", "keys"});
    Move move;
    move.node = node.Text("node");
    move.channel = ReadChannel(node);
    // Equal answers mean both or neither are present, and both cases are errors.
    if (node.Has("wave") == node.Has("keys")) node.Fail("needs either \"wave\" or \"keys\"");
    if (node.Has("wave")) {
        move.wave = ReadVec3(node.Required("wave"), node.Path("wave"));
        // Whole cycles let a wave end at the value it began with, so a looping clip has no jump.
        // The upper limit also bounds the output: 64 cycles at 16 samples give 1025 keys.
        move.cycles = node.Integer("cycles", 1, 1, 64);
        move.phase = static_cast<float>(node.Number("phase", 0.0, 0.0, 1.0));
    } else {
        if (node.Has("cycles") || node.Has("phase")) node.Fail("\"cycles\" and \"phase\" go with \"wave\"");
        // ReadKeys rejects an empty list, so ControllerBuilder.cpp can take empty `keys` to mean a
        // wave.
        move.keys = ReadKeys(node);
    }
    return move;
}

StateRecipe ReadState(const JsonNode& node) {
    node.AllowOnly({"name", "length", "loop", "moves"});
    StateRecipe state;
    state.name = node.Text("name");
    // The lower bound keeps out zero and negative lengths, which would put all of a clip's keys at
    // one time or in falling order.
    state.length = static_cast<float>(node.RequiredNumber("length", 0.05, kMaxLength));
    state.loop = node.Bool("loop", false);
    for (const JsonNode& move : node.Objects("moves")) state.moves.push_back(ReadMove(move));
    return state;
}

} // namespace

AnimationRecipeReadResult ReadAnimationRecipe(std::string_view json, const std::string& path) {
    // With exceptions turned off, bad syntax gives a discarded value, which is tested before any
    // node is read.
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded()) return {std::nullopt, "not valid JSON"};
    try {
        const JsonNode root(document, "recipe");
        root.AllowOnly({"model", "states"});
        AnimationRecipe recipe;
        recipe.path = path;
        recipe.model = root.Text("model");
        std::set<std::string> names;
        for (const JsonNode& state : root.Objects("states")) {
            recipe.states.push_back(ReadState(state));
            // Names must be unique because the controller uses them as trigger names and as keys
            // of its clips object, where a second clip would replace the first. The insert reports
            // false for a name already in the set.
            if (!names.insert(recipe.states.back().name).second) state.Fail("a second state of that name");
        }
        return {std::move(recipe), {}};
    } catch (const JsonError& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace animgen
