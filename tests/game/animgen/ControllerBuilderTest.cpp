// Recipes read with their errors, and the controller built from one over a
// small model: paths, rest poses, wave samples, eased keys and transitions.
#include <gtest/gtest.h>

#include <string>

#include "app/tools/animgen/AnimationRecipeReader.h"
#include "app/tools/animgen/ControllerBuilder.h"
#include "app/tools/animgen/JsonLayout.h"

namespace animgen {
namespace {

using Json = nlohmann::json;

// A body at 0.5 with a head and a left leg mirrored to the right.
modelgen::Recipe Toy() {
    modelgen::Recipe model;
    model.path = "Animaux/Toy";
    modelgen::Node head{"Head", {0, 0.3f, 0.4f}, {0, 0, 0}, "", {}, {}, ""};
    // The last field names the mirrored twin, so the model has a "LegR" that is not listed here.
    // Its rest turn is this one with the sign of y changed: (0, 10, 0) becomes (0, -10, 0).
    modelgen::Node leg{"LegL", {-0.2f, -0.1f, 0}, {0, 10, 0}, "", {}, {}, "LegR"};
    model.nodes.push_back({"Body", {0, 0.5f, 0}, {0, 0, 0}, "", {}, {head, leg}, ""});
    return model;
}

AnimationRecipe Read(const std::string& text) {
    AnimationRecipeReadResult read = ReadAnimationRecipe(text, "Animaux/Toy");
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
    // void. On failure the caller gets an empty recipe, so the test goes on and fails instead of
    // reading an empty optional.
    EXPECT_TRUE(read.recipe.has_value()) << read.error;
    return read.recipe.value_or(AnimationRecipe{});
}

// The order in this text matters to the tests. "Idle" comes first and is expected as the default
// state, and the moves of "Walk" fix its track numbers: LegR is 0, Body is 1. "Nod" has no "loop",
// which makes it the one-shot that needs a way back.
const char* const kToy = R"({"model": "Animaux/Toy", "states": [
  {"name": "Idle", "length": 2, "loop": true, "moves": [{"node": "Body", "channel": "scale", "wave": [0, 0.1, 0]}]},
  {"name": "Walk", "length": 1, "loop": true, "moves": [
    {"node": "LegR", "channel": "turn", "wave": [20, 0, 0], "phase": 0.5},
    {"node": "Body", "channel": "move", "wave": [0, 0.05, 0], "cycles": 2}]},
  {"name": "Nod", "length": 3, "moves": [{"node": "Head", "channel": "turn", "keys": [[0, [0, 0, 0]], [0.5, [30, 0, 0]], [1, [0, 0, 0]]]}]}]})";

Json Build() {
    std::string error;
    const std::optional<Json> controller = BuildController(Read(kToy), Toy(), error);
    EXPECT_TRUE(controller.has_value()) << error;
    return controller.value_or(Json{});
}

// The clip and the index must exist: operator[] on a const nlohmann value cannot insert a missing
// member.
const Json& Track(const Json& controller, const std::string& clip, std::size_t index) {
    return controller["clips"][clip]["tracks"][index];
}

TEST(ControllerBuilder, WavesAreSampledAroundTheRestPoseOnTheNodesPath) {
    const Json controller = Build();
    const Json& leg = Track(controller, "Walk", 0);
    EXPECT_EQ(leg["path"], "Body/LegR");
    EXPECT_EQ(leg["property"], "localRotation");
    EXPECT_EQ(leg["interpolation"], "linear");
    // One cycle is 16 intervals plus the closing key, so 17 keys. The two cycles of the body's
    // move below give 2 x 16 + 1 = 33.
    ASSERT_EQ(leg["keys"].size(), 17u);
    // Phase one half: the swing starts at the rest and goes backwards first;
    // the mirrored leg's rest turn is (0, -10, 0).
    EXPECT_EQ(leg["keys"][0]["value"], Json::parse("[0, -10, 0]"));
    // Key 4 of 16 is a quarter of the cycle. With the phase of 0.5 the sine is taken at 0.75 of a
    // turn, which is -1, so x is 0 - 20 while y keeps the rest turn of -10.
    EXPECT_EQ(leg["keys"][4]["value"], Json::parse("[-20, -10, 0]"));
    EXPECT_EQ(leg["keys"][4]["time"], 0.25);
    const Json& body = Track(controller, "Walk", 1);
    ASSERT_EQ(body["keys"].size(), 33u) << "two cycles";
    // With 33 keys over one second, key 4 is at 4/32 = 0.125 s. Two cycles per second make that a
    // quarter of a cycle, the top of the wave: 0.5 + 0.05 = 0.55.
    EXPECT_EQ(body["keys"][4]["value"], Json::parse("[0, 0.55, 0]")) << "the pivot plus the amplitude";
    EXPECT_EQ(Track(controller, "Idle", 0)["keys"][4]["value"], Json::parse("[1, 1.1, 1]")) << "scale about 1";
}

TEST(ControllerBuilder, KeysAreEasedAtFractionsOfTheLength) {
    const Json controller = Build();
    const Json& head = Track(controller, "Nod", 0);
    EXPECT_EQ(head["path"], "Body/Head");
    EXPECT_EQ(head["interpolation"], "smooth");
    // Key times in a recipe are fractions of the state's length: 0.5 of 3 s is 1.5 s, and the last
    // key at 1 lands on 3 s. The whole object is compared, so an extra member in a key would fail
    // here too.
    EXPECT_EQ(head["keys"][1], Json::parse(R"({"time": 1.5, "value": [30, 0, 0]})"));
    EXPECT_EQ(head["keys"][2]["time"], 3);
}

TEST(ControllerBuilder, EveryStateHasItsTriggerAndOneShotsReturnHome) {
    const Json controller = Build();
    EXPECT_EQ(controller["name"], "Toy");
    ASSERT_EQ(controller["parameters"].size(), 3u);
    EXPECT_EQ(controller["parameters"][2], Json::parse(R"({"name": "Nod", "type": "trigger"})"));
    const Json& layer = controller["layers"][0];
    EXPECT_EQ(layer["defaultState"], "Idle");
    const Json& transitions = layer["transitions"];
    // The transitions from any state come first, in the order of the states, and the returns of
    // the one-shots follow. That is why index 1 is "Walk" and index 3 is the way back from "Nod".
    ASSERT_EQ(transitions.size(), 4u) << "three from any state, one back from the nod";
    EXPECT_EQ(transitions[1]["from"], "Any State");
    EXPECT_EQ(transitions[1]["to"], "Walk");
    EXPECT_TRUE(transitions[1]["canTransitionToSelf"].get<bool>());
    // The exit time is a fraction of the clip, so 1.0 lets the nod play to its end before the
    // blend to "Idle".
    EXPECT_EQ(transitions[3], Json::parse(R"({"from": "Nod", "to": "Idle", "exitTime": 1.0, "duration": 0.2})"));
}

TEST(ControllerBuilder, AMoveOnAMissingNodeIsAnError) {
    AnimationRecipe recipe = Read(kToy);
    // The node is changed after reading because the reader is given only the text and a path, not
    // the model. A name the model lacks can therefore only be found by the builder, which puts the
    // state's name in front of its message.
    recipe.states[1].moves[0].node = "Wing";
    std::string error;
    EXPECT_FALSE(BuildController(recipe, Toy(), error).has_value());
    EXPECT_EQ(error, "Walk: the model has no node \"Wing\"");
}

// One faulty recipe text and the exact message expected for it. `name` becomes part of the test's
// name, so it must be unique in the list and hold only letters, digits and underscores.
struct BadRecipe {
    const char* name;
    const char* text;
    const char* error;
};

class AnimationRecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(AnimationRecipeErrors, NameTheirPlace) {
    const AnimationRecipeReadResult read = ReadAnimationRecipe(GetParam().text, "Animaux/Toy");
    EXPECT_FALSE(read.recipe.has_value());
    // The whole message is compared, including the path to the faulty element with its zero-based
    // indexes. In "KeysOutOfOrder" the two keys share the time 0.5 and the second one, keys[1], is
    // blamed: equal times are refused as well as falling ones.
    EXPECT_EQ(read.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, AnimationRecipeErrors,
    ::testing::Values(
        BadRecipe{"NotJson", "{", "not valid JSON"},
        BadRecipe{"UnknownKey", R"({"model": "m", "states": [], "speed": 1})", "recipe.speed: unknown key"},
        BadRecipe{"NoStates", R"({"model": "m", "states": []})", "recipe.states: must be a non-empty list"},
        BadRecipe{"BothWaveAndKeys",
                  R"({"model": "m", "states": [{"name": "A", "length": 1, "moves": [
                      {"node": "B", "channel": "turn", "wave": [1, 0, 0], "keys": [[0, [0, 0, 0]]]}]}]})",
                  "recipe.states[0].moves[0]: needs either \"wave\" or \"keys\""},
        BadRecipe{"UnknownChannel",
                  R"({"model": "m", "states": [{"name": "A", "length": 1, "moves": [
                      {"node": "B", "channel": "spin", "wave": [1, 0, 0]}]}]})",
                  "recipe.states[0].moves[0].channel: must be turn, move or scale"},
        BadRecipe{"KeysOutOfOrder",
                  R"({"model": "m", "states": [{"name": "A", "length": 1, "moves": [
                      {"node": "B", "channel": "move", "keys": [[0.5, [0, 0, 0]], [0.5, [1, 0, 0]]]}]}]})",
                  "recipe.states[0].moves[0].keys[1]: must come after the key before it"},
        BadRecipe{"TwoStatesOfOneName",
                  R"({"model": "m", "states": [
                      {"name": "A", "length": 1, "moves": [{"node": "B", "channel": "turn", "wave": [1, 0, 0]}]},
                      {"name": "A", "length": 1, "moves": [{"node": "B", "channel": "turn", "wave": [1, 0, 0]}]}]})",
                  "recipe.states[1]: a second state of that name"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.name); });

// On one line the value takes 49 characters, so it fits a width of 200 but not 40. Broken up, the
// line of "b" takes 36 characters with its indent, so the inner object stays whole: only the
// levels that do not fit are split.
TEST(JsonLayout, ShortValuesStayOnOneLineAndLongOnesBreakPerMember) {
    const Json value = Json::parse(R"({"a": [1, 2], "b": {"c": "dddddddddddddddddddd"}})");
    EXPECT_EQ(LayoutJson(value, 200), "{\"a\": [1, 2], \"b\": {\"c\": \"dddddddddddddddddddd\"}}\n");
    EXPECT_EQ(LayoutJson(value, 40), "{\n  \"a\": [1, 2],\n  \"b\": {\"c\": \"dddddddddddddddddddd\"}\n}\n");
}

} // namespace
} // namespace animgen
