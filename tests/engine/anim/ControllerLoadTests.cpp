// Reading AnimationController assets: the format, and bad input reported
// with the file's name while the rest loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// These tests load animation controllers from data files and from inline JSON, then inspect the
// resulting parameters, layers, states and transitions. Default states and transition destinations
// are indices into their layer's state list, so the tests look names up through those indices.
// Input with local mistakes must still give a controller, with one logged error for each mistake;
// input without a usable layer must give none. The fixture clears the shared log before each test,
// which the exact error counts depend on.
const std::string kData = WM_TEST_DATA_DIR "/anim/";

class ControllerLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::Clear();
    }
};

// The name must be one the layer holds, since the index found is used directly. The result refers
// into the layer, so the controller has to stay alive while it is used.
const AnimatorState& StateNamed(const AnimatorLayer& layer, std::string_view name) {
    int index = layer.FindState(name);
    EXPECT_GE(index, 0) << name;
    return layer.states[index];
}

TEST_F(ControllerLoad, ReadsParametersStatesAndTransitions) {
    auto controller = AnimationController::Load(kData + "machine.json");
    ASSERT_TRUE(controller);
    EXPECT_EQ(Log::entries().size(), 0u);
    EXPECT_EQ(controller->name(), "machine");

    ASSERT_EQ(controller->parameters().size(), 6u);
    // The position found by name is the index into the parameter list; an unknown name gives -1,
    // so only names known to exist are used as an index.
    const AnimatorParameter& pace = controller->parameters()[controller->FindParameter("Pace")];
    EXPECT_EQ(pace.type, ParameterType::Float);
    EXPECT_FLOAT_EQ(pace.defaultFloat, 0.5f);
    EXPECT_EQ(controller->parameters()[controller->FindParameter("Go")].type, ParameterType::Trigger);
    EXPECT_EQ(controller->FindParameter("Nope"), -1);

    ASSERT_EQ(controller->layers().size(), 1u);
    const AnimatorLayer& layer = controller->layers()[0];
    EXPECT_EQ(layer.name, "Base Layer");
    EXPECT_EQ(layer.states[layer.defaultState].name, "Idle");
    ASSERT_EQ(layer.states.size(), 8u);

    const AnimatorState& idle = StateNamed(layer, "Idle");
    EXPECT_EQ(idle.fullPath, "Base Layer.Idle");
    EXPECT_TRUE(idle.loop) << "a state takes its clip's loop flag by default";
    EXPECT_FLOAT_EQ(idle.clipLength(), 2.0f);
    EXPECT_EQ(idle.transitions.size(), 6u);
    // A state is found by its short name and by its full path, which is the layer's name, a dot
    // and the state's name.
    EXPECT_EQ(layer.FindState("Base Layer.Jump"), layer.FindState("Jump"));

    const AnimatorState& fast = StateNamed(layer, "Fast");
    EXPECT_FLOAT_EQ(fast.speed, 2.0f);
    // This compares the pointers, so two equal copies of the clip would fail.
    EXPECT_EQ(fast.clip, StateNamed(layer, "Jump").clip) << "states naming one clip share it";
    EXPECT_FALSE(StateNamed(layer, "Opened").clip);
    // A state without a clip counts as 1 long, not 0.
    EXPECT_FLOAT_EQ(StateNamed(layer, "Opened").clipLength(), 1.0f);

    // The index follows the order in which the transitions out of Idle were loaded, so reordering
    // them in machine.json can break these checks.
    const AnimatorTransition& open = idle.transitions[1];
    EXPECT_EQ(layer.states[open.destination].name, "Opened");
    EXPECT_FLOAT_EQ(open.duration, 0.5f);
    EXPECT_FALSE(open.hasExitTime);
    // Uses at() so that a missing transition throws and fails the test instead of reading past the
    // end.
    const AnimatorTransition& back = StateNamed(layer, "Jump").transitions.at(0);
    EXPECT_TRUE(back.hasExitTime);
    // An exit time alone is enough for a valid transition, so an empty condition list is fine
    // here.
    EXPECT_TRUE(back.conditions.empty());
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_EQ(layer.states[layer.anyStateTransitions[0].destination].name, "Scared");
}

// broken.json holds one fault per entry; each is reported naming the file,
// and everything valid around it still loads.
TEST_F(ControllerLoad, ReportsEveryFaultAndLoadsTheRest) {
    auto controller = AnimationController::Load(kData + "broken.json");
    ASSERT_TRUE(controller);

    // Indices in the messages count from 0 and include rejected entries. These are fragments: the
    // file prefix is checked separately below, and some leave out the end of the message.
    const char* expected[] = {
        "parameter 1: duplicate parameter 'Go'.",
        "parameter 'Count': 'default' must be a whole number.",
        "parameter 3: needs a name and a type of trigger, bool, int or float (got 'colour').",
        "layer 'Base Layer' state 1: duplicate state 'Idle'.",
        "layer 'Base Layer' state 'Walk': unknown clip 'NoSuchClip'.",
        "layer 'Base Layer' state 'Run': 'speed' must be a number.",
        "layer 'Base Layer': unknown default state 'Sleeping'; using 'Idle'.",
        "transition 1 ('Idle' -> 'Nowhere'): unknown state 'Nowhere'.",
        "transition 2 ('Somewhere' -> 'Idle'): unknown state 'Somewhere'.",
        "transition 3 ('Walk' -> 'Idle'): unknown parameter 'Ghost'.",
        "transition 4 ('Walk' -> 'Run'): mode 'If' does not fit parameter 'Count'",
        "transition 5 ('Walk' -> 'Run'): mode 'Greater' does not fit parameter 'Go'",
        "transition 6 ('Walk' -> 'Run'): unknown condition mode 'Above'",
        "transition 7 ('Run' -> 'Idle'): needs conditions or an exit time.",
        "layer 'Empty': has no states.",
    };
    for (const char* fragment : expected) {
        EXPECT_EQ(Log::Count(LogLevel::Error, fragment), 1u) << fragment;
    }
    for (const LogEntry& e : Log::entries()) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the full path.
        EXPECT_EQ(e.message.rfind(kData + "broken.json: ", 0), 0u) << e.message;
    }
    // Together with the counts above, this shows that nothing outside the list was logged, at any
    // level.
    EXPECT_EQ(Log::entries().size(), std::size(expected));

    // Go and Count remain. The duplicate and the parameter of unknown type are dropped, but a bad
    // default costs only the default, which becomes 0.
    ASSERT_EQ(controller->parameters().size(), 2u);
    EXPECT_EQ(controller->parameters()[controller->FindParameter("Count")].defaultInt, 0);
    ASSERT_EQ(controller->layers().size(), 1u);
    const AnimatorLayer& layer = controller->layers()[0];
    ASSERT_EQ(layer.states.size(), 3u);
    EXPECT_EQ(layer.defaultState, 0);
    // A state survives a bad field: Walk has no clip and Run falls back to speed 1, yet both can
    // still be transition targets.
    EXPECT_FALSE(StateNamed(layer, "Walk").clip);
    EXPECT_FLOAT_EQ(StateNamed(layer, "Run").speed, 1.0f);
    ASSERT_EQ(StateNamed(layer, "Idle").transitions.size(), 1u);
    // All four transitions out of Walk, numbers 3 to 6, were rejected, so none may be left half
    // loaded.
    EXPECT_TRUE(StateNamed(layer, "Walk").transitions.empty());
    ASSERT_EQ(StateNamed(layer, "Run").transitions.size(), 1u);
    EXPECT_FLOAT_EQ(StateNamed(layer, "Run").transitions[0].exitTime, 0.5f);
}

// The error is the text expected right after the source name.
struct UnusableCase {
    const char* name;
    const char* json;
    const char* error;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ControllerUnusable : public ControllerLoad, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(ControllerUnusable, LoadsNothingAndSaysWhy) {
    EXPECT_FALSE(AnimationController::Parse(GetParam().json, "ui/button.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, std::string("ui/button.json: ") + GetParam().error), 1u);
}

// An absent layer list and a list holding only empty layers end the same way, because a layer
// without states is not usable.
INSTANTIATE_TEST_SUITE_P(ControllerLoad, ControllerUnusable,
                         ::testing::Values(UnusableCase{"NotJson", "{ \"layers\": [", "is not valid JSON."},
                                           UnusableCase{"NotObject", "[]", "must hold a JSON object."},
                                           UnusableCase{"NoLayers", "{}", "has no usable layer"},
                                           UnusableCase{"OnlyEmptyLayers", R"({ "layers": [ { "states": [] } ] })",
                                                        "has no usable layer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerLoad, BrokenOrMissingFileLoadsNothing) {
    EXPECT_FALSE(AnimationController::Load(kData + "not_json.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "not_json.json: is not valid JSON."), 1u);
    EXPECT_FALSE(AnimationController::Load(kData + "absent.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "absent.json: cannot be opened."), 1u);
}

TEST_F(ControllerLoad, StateClipsComeFromTheFileThenTheResolver) {
    auto external = std::make_shared<const Clip>("External", std::vector<ClipTrack>{}, 3.0f);
    // Records each name the resolver is asked for, with a separator, so an extra or repeated
    // request changes the string.
    std::string asked;
    AnimationController::ClipResolver resolver = [&](std::string_view name) -> std::shared_ptr<const Clip> {
        asked += std::string(name) + ";";
        return name == "Shared/External" ? external : nullptr;
    };
    // The three states cover the three sources of a clip: a name in the file's own "clips", a name
    // only the resolver knows, and a clip written inside the state. Their lengths of 2, 3 and 4
    // tell them apart.
    auto controller = AnimationController::Parse(R"({
        "clips": { "Local": { "length": 2, "tracks": [] } },
        "layers": [ { "states": [
            { "name": "A", "clip": "Local" },
            { "name": "B", "clip": "Shared/External" },
            { "name": "C", "clip": { "length": 4, "loop": true, "tracks": [] } } ] } ] })",
                                                  "resolve.json", resolver);
    ASSERT_TRUE(controller);
    EXPECT_EQ(Log::entries().size(), 0u);
    const AnimatorLayer& layer = controller->layers()[0];
    EXPECT_FLOAT_EQ(layer.states[0].clipLength(), 2.0f);
    // The resolver's clip is shared, not copied, so the pointers must be equal.
    EXPECT_EQ(layer.states[1].clip, external);
    EXPECT_FLOAT_EQ(layer.states[2].clipLength(), 4.0f);
    EXPECT_TRUE(layer.states[2].loop);
    EXPECT_EQ(layer.states[2].clip->name(), "C") << "an inline clip is named after its state";
    EXPECT_EQ(asked, "Shared/External;") << "file clips are found without asking the resolver";
}

TEST_F(ControllerLoad, LayersAreNamedAndKeepTheirOwnStates) {
    auto controller = AnimationController::Parse(R"({ "layers": [
        { "states": [ { "name": "Idle" } ] },
        { "states": [ { "name": "Blink" }, { "name": "Idle" } ], "defaultState": "Idle" },
        { "name": "Face", "states": [ { "name": "Smile" } ] } ] })",
                                                  "layers.json");
    ASSERT_TRUE(controller);
    const auto& layers = controller->layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "Base Layer");
    // An unnamed layer after the first is named by its index. Its default "Idle" is looked up
    // among its own states, giving index 1, although the first layer has an Idle at index 0.
    EXPECT_EQ(layers[1].name, "Layer 1");
    EXPECT_EQ(layers[1].defaultState, 1);
    EXPECT_EQ(layers[1].states[1].fullPath, "Layer 1.Idle");
    EXPECT_EQ(layers[2].states[0].fullPath, "Face.Smile");
}

} // namespace
} // namespace engine
