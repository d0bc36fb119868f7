// ClipPlayer: named clips with their own speed and time, and what clips can
// drive (child paths, active flags, colours through ColorBindings).
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ColorBindings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// These tests drive a ClipPlayer on one scene object inside a simulated world and read the result
// from transforms, active flags, colours and the log. The fixture builds the world, the object and
// the player; each test then adds clips parsed from inline JSON, starts one and steps the world by
// a number of frames. Sixty steps make one second, and the sliding clip moves x by one unit per
// second, so x can be read as the clip time in seconds. Nothing moves between steps, so a change
// to a clip state shows up in the pose only after the next one.
constexpr float kFrame = static_cast<float>(testing::TestWorld::kFrame);

// A colourable component as another module would provide one.
class TestTint final : public Component {
public:
    // Stays at its default in the glow test, which proves that the track reaches only the property
    // it names.
    Color tint;
    Color glow;
};

// The three functions find the component on an object, read a colour by property name and write
// one. Any name other than "glow" means tint. The casts hold because the component handed to the
// reader and the writer is the one the first function found. The functions capture nothing, so
// they keep no test data, and two tests can register the same name in one run.
void RegisterTestTint() {
    ColorBindings::Register(
        "TestTint",
        {[](SceneObject& o) -> Component* { return o.GetComponent<TestTint>(); },
         [](Component& c, std::string_view p) { return p == "glow" ? static_cast<TestTint&>(c).glow : static_cast<TestTint&>(c).tint; },
         [](Component& c, std::string_view p, const Color& v) {
             (p == "glow" ? static_cast<TestTint&>(c).glow : static_cast<TestTint&>(c).tint) = v;
         }});
}

// A failed parse is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value; the caller then gets the null clip. The name also becomes the clip's name, since the
// JSON used here has none of its own.
std::shared_ptr<const Clip> ParseClip(const char* json, const char* name) {
    auto clip = Clip::Parse(json, name);
    EXPECT_TRUE(clip) << name;
    return clip;
}

// x of the object's local position goes 0 -> 2 over 2 s.
std::shared_ptr<const Clip> Slide(bool loop) {
    return ParseClip(loop ? R"({ "loop": true, "tracks": [ { "property": "localPosition",
                                "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [2, 0, 0] } ] } ] })"
                          : R"({ "tracks": [ { "property": "localPosition",
                                "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [2, 0, 0] } ] } ] })",
                     loop ? "SlideLoop" : "Slide");
}

class ClipPlayerTest : public ::testing::Test {
protected:
    float X() const { return object->transform().localPosition().x; }

    // Members are built in the order they are declared: the world exists before the object is
    // created, and the object before the player is added to it.
    testing::TestWorld world;
    SceneObject* object = SceneObject::Create("Deco");
    ClipPlayer* player = object->AddComponent<ClipPlayer>();
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipWhenEnabled) {
    player->setClip(Slide(false));
    EXPECT_EQ(player->clipCount(), 1);
    // The player was enabled before it had a clip, so it is switched off and on again to go
    // through enabling with the default clip set.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->currentClipName(), "Slide");
    // 30 frames are 0.5 s, which is x = 0.5 and a quarter of the 2 s clip.
    world.Step(30);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_NEAR(player->GetState("Slide")->normalizedTime(), 0.25f, 1e-4f);
}

TEST_F(ClipPlayerTest, PerClipSpeedAndSettableTime) {
    player->AddClip(Slide(false));
    ClipPlayer::ClipState* state = player->GetState("Slide");
    ASSERT_TRUE(state);
    state->speed = 2.0f;
    ASSERT_TRUE(player->Play("Slide"));
    // 15 frames are 0.25 s, doubled by the speed to 0.5 s of clip time.
    world.Step(15);
    EXPECT_NEAR(state->time, 0.5f, 1e-4f);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);

    // Playback goes on from the time that was set: one frame at speed 2 adds two frame lengths to
    // 1.5.
    state->time = 1.5f;
    world.Step(1);
    EXPECT_NEAR(X(), 1.5f + 2 * kFrame, 1e-4f);

    state->speed = 0.0f;
    world.Step(20);
    EXPECT_NEAR(X(), 1.5f + 2 * kFrame, 1e-4f) << "speed 0 holds the clip";
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ClipPlayerTest, ClipThatDoesNotLoopStopsAtItsEnd) {
    player->AddClip(Slide(false));
    player->Play("Slide");
    // 125 frames are about 2.08 s, just past the end at 2 s.
    world.Step(125);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->IsPlaying("Slide"));
    EXPECT_FLOAT_EQ(X(), 2.0f) << "the last pose stays";
    EXPECT_FLOAT_EQ(player->GetState("Slide")->time, 0.0f) << "and the time is rewound";
}

TEST_F(ClipPlayerTest, LoopingClipWraps) {
    player->AddClip(Slide(true));
    player->Play("SlideLoop");
    world.Step(150); // 2.5 s
    EXPECT_TRUE(player->isPlaying());
    // 2.5 s into a 2 s loop is 0.5 s into the second round.
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    EXPECT_NEAR(player->GetState("SlideLoop")->time, 0.5f, 1e-3f);
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsAndRewindsTheFirst) {
    player->AddClip(Slide(false));
    // The name given here replaces the clip's own name, SlideLoop, for every later lookup.
    player->AddClip(Slide(true), "Loop");
    player->Play("Slide");
    world.Step(30);
    ASSERT_TRUE(player->Play("Loop"));
    EXPECT_FALSE(player->IsPlaying("Slide"));
    EXPECT_FLOAT_EQ(player->GetState("Slide")->time, 0.0f);
    EXPECT_TRUE(player->IsPlaying("Loop"));
    EXPECT_EQ(player->currentClipName(), "Loop");
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Stepping after Stop shows that a stopped clip's time no longer advances.
    world.Step(5);
    EXPECT_FLOAT_EQ(player->GetState("Loop")->time, 0.0f);
}

TEST_F(ClipPlayerTest, UnknownClipWarns) {
    EXPECT_FALSE(player->Play("Nope"));
    EXPECT_FALSE(player->Play()) << "no default clip";
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "Clip 'Nope' does not exist."), 1u);
    EXPECT_FALSE(player->GetState("Nope"));
}

TEST_F(ClipPlayerTest, AddClipReplacesASameNamedClip) {
    player->AddClip(Slide(false), "Move");
    player->Play("Move");
    world.Step(30);
    // The replacement happens while the old clip plays: the name now leads to the looping clip,
    // and playback does not carry over to it.
    player->AddClip(Slide(true), "Move");
    EXPECT_EQ(player->clipCount(), 1);
    EXPECT_TRUE(player->GetState("Move")->loop);
    EXPECT_FALSE(player->IsPlaying("Move"));
}

TEST_F(ClipPlayerTest, DrivesChildrenByPathAndTheirActiveFlags) {
    SceneObject* body = SceneObject::Create("Body", &object->transform());
    SceneObject* head = SceneObject::Create("Head", &body->transform());
    SceneObject* spark = SceneObject::Create("Spark", &object->transform());
    player->AddClip(ParseClip(R"({ "tracks": [
        { "path": "Body/Head", "property": "localRotation",
          "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 90, 0] } ] },
        { "path": "Body", "property": "localScale",
          "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [3, 3, 3] } ] },
        { "path": "Spark", "property": "active",
          "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] } ] })",
                              "Parts"));
    player->Play("Parts");
    // At 0.25 s the rotation is a quarter of 90 degrees, 22.5, and the scale is 1 + 2 * 0.25 =
    // 1.5. The flag still holds its first key.
    world.Step(15);
    EXPECT_NEAR(head->transform().localEulerAngles().y, 22.5f, 1e-2f);
    EXPECT_NEAR(body->transform().localScale().x, 1.5f, 1e-3f);
    EXPECT_FALSE(spark->activeSelf());
    // 35 frames in total are about 0.58 s, past the key at 0.5 s that turns Spark on.
    world.Step(20);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(object->transform().localScale(), Vector3(1.0f)) << "the root itself is not animated";
}

TEST_F(ClipPlayerTest, DrivesColoursThroughTheirBinding) {
    RegisterTestTint();
    SceneObject* body = SceneObject::Create("Body", &object->transform());
    TestTint* tint = body->AddComponent<TestTint>();
    player->AddClip(ParseClip(R"({ "tracks": [
        { "path": "Body", "property": "color", "component": "TestTint", "name": "glow",
          "keys": [ { "time": 0, "value": [0, 0, 0, 0] }, { "time": 1, "value": [1, 0.5, 0, 1] } ] } ] })",
                              "Glow"));
    player->Play("Glow");
    // Halfway through, each channel is half of its last key: 0.5, 0.25 and 0.5 for alpha.
    world.Step(30);
    EXPECT_NEAR(tint->glow.r, 0.5f, 1e-3f);
    EXPECT_NEAR(tint->glow.g, 0.25f, 1e-3f);
    EXPECT_NEAR(tint->glow.a, 0.5f, 1e-3f);
    EXPECT_EQ(tint->tint, Color{}) << "other colour properties are left alone";
}

TEST_F(ClipPlayerTest, ColourTrackWithoutTargetIsReportedAndSkipped) {
    RegisterTestTint();
    // Neither colour track can work: the first has a binding but Deco lacks the component, the
    // second has no binding at all. The scale track comes last, so it shows that the tracks before
    // it do not end the clip.
    player->AddClip(ParseClip(R"({ "tracks": [
        { "property": "color", "component": "TestTint", "keys": [ { "time": 0, "value": [0, 0, 0] } ] },
        { "property": "color", "component": "Unregistered", "keys": [ { "time": 0, "value": [0, 0, 0] } ] },
        { "property": "localScale", "keys": [ { "time": 0, "value": [2, 2, 2] } ] } ] })",
                              "Orphans"));
    player->Play("Orphans");
    // Two frames are stepped so that a warning repeated on each frame would break the counts of
    // one.
    world.Step(2);
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "'Deco' has no 'TestTint' to colour."), 1u);
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "No colour binding for component type 'Unregistered'."), 1u);
    EXPECT_EQ(object->transform().localScale(), Vector3(2.0f));
}

} // namespace
} // namespace engine
