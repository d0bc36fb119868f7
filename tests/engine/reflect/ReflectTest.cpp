/*
 * Tests reading and writing component fields as JSON, and calling component methods by name. A
 * small class chain, Base and Sample, registers its fields and messages under string names through
 * the macros. ReadFields then fills an object from JSON and reports bad values to the log together
 * with the file name given to the ReadContext. Object references need a second step,
 * ResolveReferences, after the fields are read. WriteFields goes the other way, with the root
 * object given as the base for paths.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace engine::reflect;
using engine::testing::TestWorld;

namespace {
enum class Mood { Calm, Happy };

struct Palette {
    std::vector<Color> colors;
    int density = 3;
};

class Base : public Behaviour {
public:
    float speed = 1.0f;
    int hits = 0;
    void Hit() { ++hits; }
};

class Sample : public Base {
public:
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset{0.0f};
    Quaternion turn{1, 0, 0, 0};
    std::vector<Palette> palettes;
    Ref<SceneObject> target;
    int total = 0;
    void Add(int n) { total += n; }
};

WM_REFLECT_ENUM(Mood, {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}});
WM_REFLECT_RECORD(Palette, t.Field("colors", &Palette::colors); t.Field("density", &Palette::density););
// hits has no Field entry, so JSON does not reach it; in these tests it changes through the Hit
// message.
WM_REFLECT_COMPONENT(Base, Behaviour, t.Field("speed", &Base::speed); t.Message("Hit", &Base::Hit););
// Naming Base as the parent is what lets a Sample take speed and Hit without registering them
// again.
WM_REFLECT_COMPONENT(Sample, Base,
                     t.Field("flag", &Sample::flag); t.Field("label", &Sample::label); t.Field("mood", &Sample::mood);
                     t.Field("offset", &Sample::offset); t.Field("turn", &Sample::turn);
                     t.Field("palettes", &Sample::palettes); t.Field("target", &Sample::target);
                     t.Message("Add", &Sample::Add););
} // namespace

TEST(ReflectTest, ReadsEveryFieldFormIncludingBasesAndReferences) {
    TestWorld world;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    auto* s = root->AddComponent<Sample>();
    ReadContext context("sample.json");
    context.setRoots({root}, false);
    // A quaternion is given as three Euler angles in degrees, and a colour either as a hex string
    // or as an array of numbers, where the alpha may be left out.
    TypeRegistry::ReadFields(*s, nlohmann::json::parse(R"({
        "speed": 2.5, "flag": true, "label": "hi", "mood": "Happy", "offset": [1, 2, 3], "turn": [0, 90, 0],
        "palettes": [{"colors": ["#FF0000", [0, 1, 0]], "density": 5}], "target": "child"})"), context);
    context.ResolveReferences();
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->mood, Mood::Happy);
    EXPECT_EQ(s->offset, Vector3(1, 2, 3));
    EXPECT_NEAR(math::ToEuler(s->turn).y, 90.0f, 1e-3f);
    ASSERT_EQ(s->palettes.size(), 1u);
    EXPECT_EQ(s->palettes[0].density, 5);
    EXPECT_EQ(s->palettes[0].colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(s->target.get(), child);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST(ReflectTest, BadValuesAreLoggedWithFileAndFieldAndKeepDefaults) {
    TestWorld world;
    auto* s = SceneObject::Create("o")->AddComponent<Sample>();
    ReadContext context("bad.json");
    // Each text names the type that owns the field: a bad density inside palettes is reported
    // under Palette, not Sample.
    struct Case { const char* json; const char* expect; } cases[] = {
        {R"({"speed": "fast"})", "bad.json: Sample.speed: expected a number"},
        {R"({"mood": "Grumpy"})", "bad.json: Sample.mood: unknown value"},
        {R"({"offset": [1, 2]})", "bad.json: Sample.offset: expected an array of 3 numbers"},
        {R"({"nope": 1})", "bad.json: Sample: unknown field 'nope'"},
        {R"({"palettes": [{"density": 1.5}]})", "bad.json: Palette.density: expected a whole number"},
        {R"({"target": "missing/path"})", "bad.json: no object at path 'missing/path'"},
    };
    for (auto& c : cases) {
        Log::Clear();
        // One object goes through all the rounds, so the checks after the loop show that no bad
        // value changed speed or mood.
        TypeRegistry::ReadFields(*s, nlohmann::json::parse(c.json), context);
        context.ResolveReferences();
        EXPECT_EQ(Log::Count(LogLevel::Error, c.expect), 1u) << c.json;
    }
    EXPECT_FLOAT_EQ(s->speed, 1.0f);
    EXPECT_EQ(s->mood, Mood::Calm);
}

TEST(ReflectTest, WritesBackWhatItReads) {
    TestWorld world;
    SceneObject* root = SceneObject::Create("root");
    auto* s = root->AddComponent<Sample>();
    s->label = "x";
    s->mood = Mood::Happy;
    s->palettes = {{{Color{0.5f, 0.5f, 0.5f, 1}}, 7}};
    s->target = SceneObject::Create("kid", &root->transform());
    nlohmann::json written = TypeRegistry::WriteFields(*s, WriteContext(*root));
    EXPECT_EQ(written["mood"], "Happy");
    // The path starts below the object given to WriteContext, so it is kid and not root/kid.
    EXPECT_EQ(written["target"], "kid");
    EXPECT_EQ(written["palettes"][0]["density"], 7);
    EXPECT_EQ(written["speed"], 1.0f);
}

TEST(ReflectTest, MessagesByNameThroughSendMessage) {
    TestWorld world;
    SceneObject* o = SceneObject::Create("o");
    auto* s = o->AddComponent<Sample>();
    o->SendMessage("Hit"); // registered on the base
    o->SendMessage("Add", 2.0f); // numbers convert
    o->SendMessage("Add", 3);
    EXPECT_EQ(s->hits, 1);
    // 2.0f arrives as the int 2, then 3 is added: 2 + 3 = 5.
    EXPECT_EQ(s->total, 5);
    EXPECT_EQ(TypeRegistry::Find("Sample")->IsA("Behaviour"), true);
    o->SendMessage("Missing");
    EXPECT_EQ(Log::Count(LogLevel::Error, "SendMessage Missing has no receiver!"), 1u);
}
