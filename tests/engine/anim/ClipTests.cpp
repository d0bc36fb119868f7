// Keyframe sampling, wrapping and clip JSON reading.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Clip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// These tests check clips as plain data, without a scene or a player. The first half builds tracks
// in code through this helper, which stores the keys just as given, and checks how a track is
// sampled, how normalized time maps to seconds and how a clip gets its length. The second half
// reads clips from a file or from JSON text and checks both the loaded fields and the logged
// errors. Those tests share one global log, so where exact counts or the last entry matter they
// clear it before loading.
ClipTrack ScalarTrack(ClipProperty property, Interpolation interpolation, std::vector<Keyframe> keys) {
    ClipTrack track;
    track.property = property;
    track.interpolation = interpolation;
    track.keys = std::move(keys);
    return track;
}

// One point on the curve: the time is in seconds, the expected value is the x component, and the
// name becomes the end of the test's name.
struct SampleCase {
    const char* name;
    Interpolation interpolation;
    float time;
    float expected;
};

class TrackSampling : public ::testing::TestWithParam<SampleCase> {};

// Keys 0 -> 10 over [0, 1], then 10 -> 30 over [1, 3].
TEST_P(TrackSampling, MatchesCurve) {
    const SampleCase& c = GetParam();
    ClipTrack track = ScalarTrack(ClipProperty::LocalPosition, c.interpolation,
                                  {{0.0f, Vector4(0.0f)}, {1.0f, Vector4(10.0f)}, {3.0f, Vector4(30.0f)}});
    EXPECT_NEAR(track.Sample(c.time).x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Clip, TrackSampling,
    ::testing::Values(SampleCase{"LinearBeforeFirstHolds", Interpolation::Linear, -1.0f, 0.0f},
                      SampleCase{"LinearAtKey", Interpolation::Linear, 1.0f, 10.0f},
                      SampleCase{"LinearMidFirstSpan", Interpolation::Linear, 0.25f, 2.5f},
                      SampleCase{"LinearMidSecondSpan", Interpolation::Linear, 2.0f, 20.0f},
                      SampleCase{"LinearAfterLastHolds", Interpolation::Linear, 5.0f, 30.0f},
                      // Flat tangents: smoothstep of the span fraction.
                      SampleCase{"SmoothQuarter", Interpolation::Smooth, 0.25f, 1.5625f},
                      SampleCase{"SmoothHalfIsLinearHalf", Interpolation::Smooth, 0.5f, 5.0f},
                      SampleCase{"SmoothThreeQuarters", Interpolation::Smooth, 0.75f, 8.4375f},
                      SampleCase{"SmoothSecondSpanQuarter", Interpolation::Smooth, 1.5f, 13.125f},
                      SampleCase{"SmoothAtKey", Interpolation::Smooth, 3.0f, 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clip, SmoothCurveIsFlatAtKeys) {
    ClipTrack track = ScalarTrack(ClipProperty::LocalPosition, Interpolation::Smooth,
                                  {{0.0f, Vector4(0.0f)}, {1.0f, Vector4(10.0f)}});
    // Near a key the smooth curve moves about 10 * 3h² = 0.00003 in this step, far below the limit
    // of 0.001. In the middle its slope is 1.5 times the linear one, so the step there is about
    // 0.015.
    const float h = 1e-3f;
    EXPECT_LT(track.Sample(h).x - track.Sample(0.0f).x, 1e-3f);
    EXPECT_LT(track.Sample(1.0f).x - track.Sample(1.0f - h).x, 1e-3f);
    // Linear slope is 10 per second, so the same step moves it 0.01.
    EXPECT_GT(track.Sample(0.5f + h).x - track.Sample(0.5f).x, 0.01f);
}

TEST(Clip, ActiveTrackStepsEvenWhenSmooth) {
    ClipTrack track = ScalarTrack(ClipProperty::Active, Interpolation::Smooth,
                                  {{0.0f, Vector4(1.0f)}, {0.5f, Vector4(0.0f)}, {1.0f, Vector4(1.0f)}});
    // The times sit on both sides of each change: a key's value applies from exactly its own time
    // and holds until the next key. Exact comparison works because nothing is blended.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.49f, 1.0f}, {0.5f, 0.0f}, {0.99f, 0.0f}, {1.0f, 1.0f}};
    for (auto [time, expected] : cases) EXPECT_EQ(track.Sample(time).x, expected) << "at " << time;
}

// A normalized time of 1 is one whole clip length, and values below 0 or above 1 are valid input.
struct WrapCase {
    double normalized;
    bool loop;
    float expectedSeconds;
};

TEST(Clip, NormalizedTimeWrapsWhenLoopingAndClampsOtherwise) {
    Clip clip("Two", {ScalarTrack(ClipProperty::LocalPosition, Interpolation::Linear,
                                  {{0.0f, Vector4(0.0f)}, {2.0f, Vector4(1.0f)}})});
    ASSERT_FLOAT_EQ(clip.length(), 2.0f);
    // Looping keeps only the fraction: 1.75 becomes 0.75, or 1.5 s, and -0.25 also wraps to 0.75.
    // Exactly 1 is where the modes differ most: a loop is back at 0 s, while a clip that does not
    // loop stays at its end, 2 s.
    const WrapCase cases[] = {{0.25, true, 0.5f},  {1.0, true, 0.0f},   {1.75, true, 1.5f}, {2.5, true, 1.0f},
                              {-0.25, true, 1.5f}, {0.25, false, 0.5f}, {1.0, false, 2.0f}, {1.5, false, 2.0f},
                              {-1.0, false, 0.0f}};
    for (const WrapCase& c : cases) {
        EXPECT_FLOAT_EQ(clip.TimeAtNormalized(c.normalized, c.loop), c.expectedSeconds)
            << "normalized " << c.normalized << " loop " << c.loop;
    }
}

TEST(Clip, LengthIsExplicitOrLastKey) {
    auto track = [] {
        return ScalarTrack(ClipProperty::LocalScale, Interpolation::Linear, {{0.0f, Vector4(1.0f)}, {0.75f, Vector4(2.0f)}});
    };
    EXPECT_FLOAT_EQ(Clip("A", {track()}).length(), 0.75f);
    EXPECT_FLOAT_EQ(Clip("B", {track()}, 2.0f).length(), 2.0f);
    EXPECT_FLOAT_EQ(Clip("C", {}).length(), 0.0f);
    // A clip without tracks has length 0; its time must still come out as 0 for any caller that
    // samples it.
    EXPECT_FLOAT_EQ(Clip("C", {}).TimeAtNormalized(0.5, true), 0.0f);
}

TEST(ClipJson, LoadsFileWithSortedKeysAndStemName) {
    Log::setStderrEnabled(false);
    Log::Clear();
    // The path is joined by the compiler from adjacent string literals, so the macro must expand
    // to a literal.
    auto clip = Clip::Load(WM_TEST_DATA_DIR "/anim/wobble.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(Log::entries().size(), 0u);
    EXPECT_EQ(clip->name(), "wobble");
    EXPECT_TRUE(clip->loop());
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    ASSERT_EQ(clip->tracks().size(), 2u);
    const ClipTrack& spin = clip->tracks()[0];
    EXPECT_EQ(spin.property, ClipProperty::LocalRotation);
    EXPECT_EQ(spin.interpolation, Interpolation::Smooth);
    ASSERT_EQ(spin.keys.size(), 3u);
    EXPECT_FLOAT_EQ(spin.keys[1].time, 0.5f);
    // 0.5 s is the middle key's own time, so the smooth curve gives that key's value without any
    // blending.
    EXPECT_FLOAT_EQ(spin.Sample(0.5f).z, 10.0f);
    EXPECT_EQ(clip->tracks()[1].path, "Shadow");
    EXPECT_EQ(clip->tracks()[1].property, ClipProperty::Active);
}

TEST(ClipJson, ColourTrackKeepsComponentAndDefaultsAlpha) {
    auto clip = Clip::Parse(R"({ "tracks": [ { "path": "Body", "property": "color", "component": "Image",
                                "keys": [ { "time": 0, "value": [0.5, 0.25, 1] } ] } ] })",
                            "tint");
    // The null check comes first, so the track count is read only from a clip that exists.
    ASSERT_TRUE(clip && clip->tracks().size() == 1u);
    const ClipTrack& track = clip->tracks()[0];
    EXPECT_EQ(track.component, "Image");
    EXPECT_EQ(track.colorName, "color");
    // Three numbers are enough for a colour: the missing alpha becomes 1. The missing "name"
    // likewise becomes "color".
    EXPECT_EQ(track.keys[0].value, Vector4(0.5f, 0.25f, 1.0f, 1.0f));
}

// The track is a piece of JSON text, the error is only a part of the expected message, and
// trackKept tells whether the bad track is still in the loaded clip.
struct BadTrackCase {
    const char* name;
    const char* track;
    const char* error;
    bool trackKept;
};

class ClipJsonBadTrack : public ::testing::TestWithParam<BadTrackCase> {};

// Each case puts one bad track next to a good one: the error names the
// source and the track; the good track always loads.
TEST_P(ClipJsonBadTrack, ReportsAndKeepsTheRest) {
    const BadTrackCase& c = GetParam();
    Log::setStderrEnabled(false);
    Log::Clear();
    // The bad track goes first, so the message must call it track 0. The good one goes last, so it
    // is found at the back whether or not the bad one was kept.
    std::string json = std::string(R"({ "name": "Bad", "tracks": [ )") + c.track +
                       R"(, { "property": "localScale", "keys": [ { "time": 0, "value": [1, 1, 1] } ] } ] })";
    auto clip = Clip::Parse(json, "bad_clip.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->tracks().size(), c.trackKept ? 2u : 1u);
    EXPECT_EQ(clip->tracks().back().property, ClipProperty::LocalScale);
    // This must stop the test on failure, because the next line reads the last log entry, and that
    // needs a log that is not empty.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
    const std::string& message = Log::entries().back().message;
    // The source name and the clip's own name differ on purpose, so the message has to carry both.
    EXPECT_NE(message.find("bad_clip.json: clip 'Bad' track 0"), std::string::npos) << message;
    EXPECT_NE(message.find(c.error), std::string::npos) << message;
}

// Seven cases lose the whole track, even where only a key is wrong. The last case keeps it,
// because an unknown interpolation has a fallback while a missing target or value does not.
INSTANTIATE_TEST_SUITE_P(
    Clip, ClipJsonBadTrack,
    ::testing::Values(
        BadTrackCase{"UnknownProperty", R"({ "property": "size", "keys": [ { "time": 0, "value": [1, 1, 1] } ] })",
                     "unknown property 'size'", false},
        BadTrackCase{"ColourWithoutComponent",
                     R"({ "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1] } ] })",
                     "needs \"component\"", false},
        BadTrackCase{"WrongValueShape",
                     R"({ "property": "localPosition", "keys": [ { "time": 0, "value": [1, 1] } ] })",
                     "key 0: value must be [x, y, z]", false},
        BadTrackCase{"ActiveNotFlag", R"({ "property": "active", "keys": [ { "time": 0, "value": "on" } ] })",
                     "value must be true or false", false},
        BadTrackCase{"NoKeys", R"({ "property": "localScale", "keys": [] })", "needs at least one key", false},
        BadTrackCase{"KeyWithoutTime", R"({ "property": "localScale", "keys": [ { "value": [1, 1, 1] } ] })",
                     "must be { \"time\"", false},
        BadTrackCase{"NotAnObject", R"(42)", "must be an object", false},
        BadTrackCase{"UnknownInterpolationFallsBack",
                     R"({ "property": "localScale", "interpolation": "cubic",
                          "keys": [ { "time": 0, "value": [1, 1, 1] } ] })",
                     "unknown interpolation 'cubic'", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading can fail at three stages: opening the file, reading the JSON, and finding an object at
// its root. Each gives a null clip and one error that starts with the source's name.
TEST(ClipJson, UnreadableInputLoadsNothing) {
    Log::setStderrEnabled(false);
    Log::Clear();
    EXPECT_FALSE(Clip::Load(WM_TEST_DATA_DIR "/anim/missing.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "missing.json: cannot be opened."), 1u);
    EXPECT_FALSE(Clip::Parse("[1, 2]", "list.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "list.json: must hold a JSON object."), 1u);
    EXPECT_FALSE(Clip::Parse("{ \"tracks\": ", "cut.json"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "cut.json: is not valid JSON."), 1u);
}

} // namespace
} // namespace engine
