// Reading recipes and the palette: a complete recipe reads with its
// defaults; every mistake is refused with where it is.
#include <gtest/gtest.h>

#include "app/tools/modelgen/RecipeReader.h"

namespace modelgen {
namespace {

// Calling value() on the optional makes a refused palette throw here, instead of surfacing later
// as puzzling colour errors in the recipes. The cases below can only use "gold" and "ink"; the
// unknown colour case depends on "teal" being absent.
Palette TwoColours() {
    return ReadPalette(R"({ "colors": { "gold": "#e9ad3f", "ink": "#2b2530" } })").palette.value();
}

TEST(RecipeReaderTest, ACompleteRecipeReadsWithItsDefaults) {
    // The recipe leaves out budget, ground and segments so that their defaults show in the result.
    // It gives size once as a single number and once as a list, so both forms are read.
    const RecipeReadResult read = ReadRecipe(R"({ "footprint": [1, 2, 1], "nodes": [
        { "name": "Body", "at": [0, 0.6, 0], "parts": [ { "shape": "sphere", "size": 0.5, "color": "gold" } ],
          "children": [ { "name": "EarL", "at": [-0.2, 0.3, 0], "mirror": "EarR", "layer": "onlyNight",
                          "parts": [ { "shape": "cone", "size": [0.1, 0.2, 0.1], "color": "ink", "glow": true } ] },
                        { "name": "Camera" } ] } ] })",
                                             "Animaux/Lion", TwoColours());
    ASSERT_TRUE(read.recipe) << read.error;
    const Recipe& r = *read.recipe;
    // The recipe gives no budget, so 2500 is a default. The two DefaultBudget checks at the end
    // show that the default depends on the category name.
    EXPECT_EQ(r.budget, 2500);
    EXPECT_EQ(r.footprint, (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ(r.ground, "land");
    ASSERT_EQ(r.nodes.size(), 1u);
    const Node& body = r.nodes[0];
    // "sphere" has no shape of its own: it reads as an Ellipsoid, and the single size 0.5 is
    // spread over all three axes.
    EXPECT_EQ(body.parts[0].shape, Shape::Ellipsoid);
    EXPECT_EQ(body.parts[0].size, (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(body.parts[0].segments, 10);
    ASSERT_EQ(body.children.size(), 2u);
    const Node& ear = body.children[0];
    EXPECT_EQ(ear.mirrorName, "EarR");
    EXPECT_EQ(ear.layer, "onlyNight");
    // "cone" is likewise read as a Cylinder whose taper is 0, so code that handles shapes meets no
    // separate cone value.
    EXPECT_EQ(ear.parts[0].shape, Shape::Cylinder);
    EXPECT_EQ(ear.parts[0].taper, 0.0f);
    EXPECT_TRUE(ear.parts[0].glow);
    // A node with nothing but a name is valid and ends up with no parts.
    EXPECT_TRUE(body.children[1].parts.empty());
    EXPECT_EQ(DefaultBudget("Batiments"), 4000);
    EXPECT_EQ(DefaultBudget("Decorations"), 800);
}

struct Mistake {
    const char* name;
    const char* json;
    // A piece of text the error must contain, not the whole message, so the wording around the
    // location can change without breaking the cases.
    const char* where;
};

TEST(RecipeReaderTest, MistakesAreRefusedWithWhereTheyAre) {
    // Locations are paths with indexes from zero: in the footprint [1, 0, 1] the bad value is the
    // middle one, hence recipe.footprint[1]. For a name used twice the second node is blamed,
    // hence nodes[1].
    const std::vector<Mistake> cases = {
        {"not JSON", "{", "not valid JSON"},
        {"no nodes", R"({ "footprint": [1, 1, 1] })", "recipe.nodes"},
        {"unknown key", R"({ "nodes": [ { "name": "A", "colour": "gold" } ] })", "recipe.nodes[0].colour"},
        {"unknown shape", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "star", "size": 1, "color": "gold" } ] } ] })",
         "recipe.nodes[0].parts[0].shape"},
        {"unknown colour", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "box", "size": 1, "color": "teal" } ] } ] })",
         "parts[0].color"},
        {"no size", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "box", "color": "gold" } ] } ] })", "parts[0].size"},
        {"size too big", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "box", "size": 99, "color": "gold" } ] } ] })",
         "parts[0].size"},
        {"rounding over half", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "box", "size": 1, "round": 0.6, "color": "gold" } ] } ] })",
         "parts[0].round"},
        {"name used twice", R"({ "nodes": [ { "name": "A" }, { "name": "A" } ] })", "recipe.nodes[1].name"},
        {"the marker's name", R"({ "nodes": [ { "name": "Footprint" } ] })", "recipe.nodes[0].name"},
        {"mirrored with children", R"({ "nodes": [ { "name": "A", "mirror": "B", "children": [ { "name": "C" } ] } ] })",
         "recipe.nodes[0].mirror"},
        {"short outline", R"({ "nodes": [ { "name": "A", "parts": [ { "shape": "extrusion", "size": 1, "color": "gold", "outline": [[0, 0], [1, 0]] } ] } ] })",
         "parts[0].outline"},
        {"bad footprint", R"({ "footprint": [1, 0, 1], "nodes": [ { "name": "A" } ] })", "recipe.footprint[1]"},
        {"unknown ground", R"({ "ground": "lava", "nodes": [ { "name": "A" } ] })", "recipe.ground"},
        {"budget over the top", R"({ "budget": 9000, "nodes": [ { "name": "A" } ] })", "recipe.budget"},
    };
    for (const Mistake& c : cases) {
        SCOPED_TRACE(c.name);
        const RecipeReadResult read = ReadRecipe(c.json, "Decorations/Test", TwoColours());
        EXPECT_FALSE(read.recipe);
        // EXPECT rather than ASSERT lets the remaining mistakes run after one fails, and the trace
        // above names the case.
        EXPECT_NE(read.error.find(c.where), std::string::npos) << read.error;
    }
}

TEST(RecipeReaderTest, APaletteNeedsHexColours) {
    EXPECT_TRUE(ReadPalette(R"({ "colors": { "a": "#00ff00" } })").palette);
    // In turn: a colour word, five hex digits instead of six, a misspelt top-level key, and a root
    // that is an array rather than an object.
    for (const char* bad : {R"({ "colors": { "a": "green" } })", R"({ "colors": { "a": "#00ff0" } })",
                            R"({ "colours": {} })", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadPalette(bad).palette);
    }
}

} // namespace
} // namespace modelgen
