/*
 * Builds the controller document for one recipe. The model's node tree is first flattened into a
 * map from node name to path and rest pose; each state's moves are then looked up there and become
 * tracks of absolute values, the rest pose plus the offset. Triggers, clips and states are filled
 * in the same pass and share the state's name, which ties them together; the transitions are added
 * last. An unknown node name ends the build with no document.
 */
#include "app/tools/animgen/ControllerBuilder.h"

#include <cmath>
#include <map>

namespace animgen {

using Json = nlohmann::json;

namespace {

// A multiple of four, so a wave with phase 0 has samples exactly on its peaks and zero crossings.
constexpr int kSamplesPerCycle = 16;
constexpr double kFade = 0.2;
constexpr double kTwoPi = 6.283185307179586;

// A node's path below the model's root and its pose before any animation; `at` is relative to the
// parent, as in the model recipe.
struct Rest {
    std::string path;
    Vec3 at{0, 0, 0};
    Vec3 turn{0, 0, 0};
};

// Every node of the model by name, with its path from the model's root. A
// mirrored copy sits beside its node with X and the turn's Y and Z negated.
void CollectRest(const std::vector<modelgen::Node>& nodes, const std::string& parent, std::map<std::string, Rest>& out) {
    for (const modelgen::Node& node : nodes) {
        const std::string prefix = parent.empty() ? "" : parent + "/";
        out[node.name] = {prefix + node.name, node.at, node.turn};
        CollectRest(node.children, prefix + node.name, out);
        // A node at {0.3, 0.5, 0.2} turned {10, 20, 30} gives a copy at {-0.3, 0.5, 0.2} turned
        // {10, -20, -30}. The copy shares its node's parent, hence the same prefix.
        if (!node.mirrorName.empty())
            out[node.mirrorName] = {prefix + node.mirrorName,
                                    {-node.at[0], node.at[1], node.at[2]},
                                    {node.turn[0], -node.turn[1], -node.turn[2]}};
    }
}

// Whole values are written as integers ("0", not "0.0"), and never "-0".
Json Rounded(double v) {
    // 0.123456 becomes 0.1235. A tiny negative such as -0.00001 rounds to -0.0, which counts as
    // whole, and the integer cast drops its sign.
    const double r = std::round(v * 10000.0) / 10000.0;
    if (r == std::floor(r)) return static_cast<long long>(r);
    return r;
}

// The value an offset is added to. Scale starts from 1, so an offset of 0 leaves the node's size
// as it is.
Vec3 Base(const Rest& rest, Channel channel) {
    switch (channel) {
    case Channel::Turn: return rest.turn;
    case Channel::Move: return rest.at;
    case Channel::Scale: return {1, 1, 1};
    }
    return {};
}

const char* PropertyName(Channel channel) {
    switch (channel) {
    case Channel::Turn: return "localRotation";
    case Channel::Move: return "localPosition";
    case Channel::Scale: return "localScale";
    }
    return "";
}

Json Key(double time, const Vec3& base, const Vec3& offset, const Vec3& scale = {1, 1, 1}) {
    Json value = Json::array();
    for (int i = 0; i < 3; ++i) value.push_back(Rounded(static_cast<double>(base[i]) + offset[i] * scale[i]));
    return {{"time", Rounded(time)}, {"value", value}};
}

Json WaveKeys(const Move& move, const Vec3& base, float length) {
    Json keys = Json::array();
    const int samples = kSamplesPerCycle * move.cycles;
    // The end is included, so one cycle gives 17 keys and two give 33; the last key falls on the
    // clip's end and repeats the first value.
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        // A phase of 0.5 starts half a cycle in, so the value is the opposite of a phase 0 wave at
        // every moment, as for two legs in step.
        const float s = static_cast<float>(std::sin(kTwoPi * (move.cycles * t + move.phase)));
        keys.push_back(Key(t * length, base, move.wave, {s, s, s}));
    }
    return keys;
}

Json EasedKeys(const Move& move, const Vec3& base, float length) {
    Json keys = Json::array();
    // Fractions become seconds here: 0.4 of a 0.7 s clip is 0.28.
    for (const MoveKey& key : move.keys) keys.push_back(Key(static_cast<double>(key.at) * length, base, key.offset));
    return keys;
}

Json Clip(const StateRecipe& state, const std::map<std::string, Rest>& rest, std::string& error) {
    Json tracks = Json::array();
    for (const Move& move : state.moves) {
        const auto found = rest.find(move.node);
        if (found == rest.end()) {
            error = state.name + ": the model has no node \"" + move.node + "\"";
            // A finished clip is an object, so null can stand for failure; BuildController tests
            // for it.
            return nullptr;
        }
        const Vec3 base = Base(found->second, move.channel);
        const bool wave = move.keys.empty();
        tracks.push_back({{"path", found->second.path},
                          {"property", PropertyName(move.channel)},
                          {"interpolation", wave ? "linear" : "smooth"},
                          {"keys", wave ? WaveKeys(move, base, state.length) : EasedKeys(move, base, state.length)}});
    }
    return {{"length", Rounded(state.length)}, {"loop", state.loop}, {"tracks", tracks}};
}

Json Transitions(const AnimationRecipe& recipe) {
    Json transitions = Json::array();
    const std::string& home = recipe.states.front().name;
    for (const StateRecipe& state : recipe.states) {
        transitions.push_back({{"from", "Any State"},
                               {"to", state.name},
                               {"conditions", Json::array({{{"parameter", state.name}, {"mode", "If"}}})},
                               {"canTransitionToSelf", true},
                               {"duration", kFade}});
    }
    // The default state is left out, as it would only fade to itself. With a looping Idle first, a
    // looping Walk and a non-looping Eat, the list holds three transitions from any state, then
    // one from Eat to Idle.
    for (const StateRecipe& state : recipe.states)
        if (!state.loop && state.name != home)
            transitions.push_back({{"from", state.name}, {"to", home}, {"exitTime", 1.0}, {"duration", kFade}});
    return transitions;
}

} // namespace

// The recipe needs at least one state, since the first is read as the default without a check.
// `error` is written only on failure.
std::optional<Json> BuildController(const AnimationRecipe& recipe, const modelgen::Recipe& model, std::string& error) {
    std::map<std::string, Rest> rest;
    CollectRest(model.nodes, "", rest);
    Json parameters = Json::array();
    Json clips = Json::object();
    Json states = Json::array();
    for (const StateRecipe& state : recipe.states) {
        parameters.push_back({{"name", state.name}, {"type", "trigger"}});
        Json clip = Clip(state, rest, error);
        if (clip.is_null()) return std::nullopt;
        clips[state.name] = std::move(clip);
        states.push_back({{"name", state.name}, {"clip", state.name}});
    }
    // "Animaux/Lion" gives "Lion". Without a slash, find_last_of returns npos, and adding 1 wraps
    // to 0, so the whole path is kept.
    const std::string name = recipe.path.substr(recipe.path.find_last_of('/') + 1);
    // nlohmann's default object sorts its keys, so the order written here does not reach the text;
    // the arrays keep the recipe's order of states.
    return Json{{"name", name},
                {"parameters", parameters},
                {"clips", clips},
                {"layers", Json::array({{{"defaultState", recipe.states.front().name},
                                         {"states", states},
                                         {"transitions", Transitions(recipe)}}})}};
}

} // namespace animgen
