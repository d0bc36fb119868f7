// Reading the sprite description: values, defaults, and every kind of
// mistake reported with its place in the file.
#include <gtest/gtest.h>

#include <string>

#include "app/tools/spritegen/SpriteBookReader.h"

namespace spritegen {
namespace {

// Holds only the keys a circle requires, so that a book built around it is valid and an error can
// come only from what a case adds. It must stay above the table of mistakes, whose rows are built
// at start-up in the order of definition and read it.
const std::string kCircle = R"({"shape": "circle", "at": [50, 50], "radius": 10})";

// A small valid book; the error cases below each break one thing in it.
std::string Book(const std::string& shape = kCircle, const std::string& setExtra = "",
                 const std::string& pictureExtra = "", const std::string& top = "") {
    // The extras are pasted straight after the size, the shape list and the set list, so each must
    // be empty or begin with its own comma, as in `, "seed": -1`. The size, the set's name and the
    // presence of shapes are fixed here; cases that break those write out the whole book
    // themselves.
    return R"({ "sets": [ { "name": "grass", "size": 64)" + setExtra + R"(,
                            "pictures": [ { "shapes": [)" + shape + "]" + pictureExtra + R"( } ] } ])" + top + "}";
}

// One description covers both halves of the job. The capsule in "big" spells out most of the
// optional keys, while the first circle, the star and the arc leave theirs out and so show what
// the reader fills in.
TEST(SpriteBookReaderTest, ReadsValuesAndDefaults) {
    const SpriteBookReadResult read = ReadSpriteBook(R"({ "sets": [
      { "name": "ui/paint", "size": 128, "tintable": true, "pictures": [
        { "shapes": [ {"shape": "circle", "at": [50, 40], "radius": 30, "color": "#808080"} ] },
        { "name": "big", "seed": 12, "shapes": [
          {"shape": "star", "at": [50, 50], "radius": 20},
          {"shape": "arc", "at": [50, 50], "radius": 20, "width": 4},
          {"shape": "capsule", "from": [10, 10], "to": [90, 90], "width": 6, "turn": -15, "opacity": 0.5,
           "shade": 0.25, "soft": 3, "repeat": {"count": 3, "first": 10, "step": 120, "around": [50, 50],
                                                 "move": [2, 4], "turn": 5, "scale": [0.5, 2]}},
          {"shape": "blade", "from": [50, 90], "via": [40, 50], "to": [50, 10], "width": [8, 2], "erase": true} ] } ] },
      { "name": "flowers", "size": 32, "pictures": [
        { "shapes": [ {"shape": "polygon", "at": [50, 50], "points": [[0, -10], [10, 10], [-10, 10]], "round": 2,
                       "color": "#ff8000", "repeat": {"count": 2, "colors": ["#00ff00", "#0000ff"]}} ] } ] } ] })");
    // Stops the test here if reading failed, since everything below looks inside the book; the
    // reader's message then tells which key was refused.
    ASSERT_TRUE(read.book) << read.error;
    ASSERT_EQ(read.book->sets.size(), 2u);
    // This and the references below point into `read`, which therefore has to stay alive and
    // unchanged until the end of the test.
    const SpriteSet& paint = read.book->sets[0];
    EXPECT_EQ(paint.name, "ui/paint");
    EXPECT_EQ(paint.size, 128);
    EXPECT_TRUE(paint.tintable);
    ASSERT_EQ(paint.pictures.size(), 2u);
    // The name is the picture's index in its set written as text, so the first picture becomes
    // "0". The second picture has a name of its own.
    EXPECT_EQ(paint.pictures[0].name, "0") << "an unnamed picture is named by its place";
    EXPECT_EQ(paint.pictures[0].seed, 0u);
    const Shape& circle = paint.pictures[0].shapes.at(0);
    EXPECT_EQ(std::get<Circle>(circle.geometry).radius, 30.0);
    // The hex pair 80 is 128, and a channel is divided by 255, so this grey is 128/255, slightly
    // above one half. Being a pure grey, it is also allowed in a tintable set.
    EXPECT_EQ(circle.color.r, 128.0 / 255.0);
    EXPECT_EQ(circle.opacity, 1.0);
    EXPECT_EQ(circle.shade, 0.0);
    // Taken from a fresh Shape and not written as a number, so the reader has to leave the
    // struct's own default in place, whatever its value.
    EXPECT_EQ(circle.soft, Shape{}.soft);
    EXPECT_FALSE(circle.erase);
    // Without a "repeat" key the shape still counts as one copy, not as none.
    EXPECT_EQ(circle.repeat.count, 1);

    const Picture& big = paint.pictures[1];
    EXPECT_EQ(big.name, "big");
    EXPECT_EQ(big.seed, 12u);
    const Star& star = std::get<Star>(big.shapes.at(0).geometry);
    EXPECT_EQ(star.tips, 5);
    EXPECT_EQ(star.inner, 0.5);
    const Arc& arc = std::get<Arc>(big.shapes.at(1).geometry);
    EXPECT_EQ(arc.start, 0.0);
    EXPECT_EQ(arc.end, 360.0) << "a whole ring by default";
    const Shape& capsule = big.shapes.at(2);
    EXPECT_EQ(std::get<Capsule>(capsule.geometry).widthFrom, 6.0);
    EXPECT_EQ(std::get<Capsule>(capsule.geometry).widthTo, 6.0) << "one width serves both ends";
    EXPECT_EQ(capsule.turn, -15.0);
    EXPECT_EQ(capsule.opacity, 0.5);
    EXPECT_EQ(capsule.shade, 0.25);
    EXPECT_EQ(capsule.soft, 3.0);
    // The "turn" of 5 inside the repeat is separate from the shape's own "turn" of -15; a reader
    // that mixed up the two levels would fail on one of the two checks.
    const Repeat& repeat = capsule.repeat;
    EXPECT_EQ(repeat.count, 3);
    EXPECT_EQ(repeat.first, 10.0);
    EXPECT_EQ(repeat.step, 120.0);
    // The centre of the steps is optional, so its presence is settled before it is dereferenced.
    ASSERT_TRUE(repeat.around);
    EXPECT_EQ(repeat.around->x, 50.0);
    EXPECT_EQ(repeat.move.y, 4.0);
    EXPECT_EQ(repeat.turn, 5.0);
    EXPECT_EQ(repeat.scaleMin, 0.5);
    EXPECT_EQ(repeat.scaleMax, 2.0);
    // A pair of widths is read in drawing order, first the width at "from" and then the one at
    // "to": 8 narrowing to 2.
    const Blade& blade = std::get<Blade>(big.shapes.at(3).geometry);
    EXPECT_EQ(blade.widthFrom, 8.0);
    EXPECT_EQ(blade.widthTo, 2.0);
    EXPECT_TRUE(big.shapes.at(3).erase);

    // This set leaves "tintable" out and gets false, which is what lets its polygon be orange and
    // its copies green and blue.
    const Shape& polygon = read.book->sets[1].pictures.at(0).shapes.at(0);
    EXPECT_FALSE(read.book->sets[1].tintable);
    EXPECT_EQ(std::get<Polygon>(polygon.geometry).points.size(), 3u);
    EXPECT_EQ(polygon.color.r, 1.0);
    EXPECT_EQ(polygon.color.g, 128.0 / 255.0);
    EXPECT_EQ(polygon.color.b, 0.0);
    // Checked before indexing. The second entry, #0000ff, has full blue, which shows that the list
    // keeps its order.
    ASSERT_EQ(polygon.repeat.colors.size(), 2u);
    EXPECT_EQ(polygon.repeat.colors[1].b, 1.0);
}

struct BadBook {
    const char* name;
    // An owning string, because most rows are put together at start-up from Book or CircleWith and
    // a pointer into such a temporary would dangle.
    std::string json;
    const char* error;  // a fragment of the expected message
    friend void PrintTo(const BadBook& b, std::ostream* out) { *out << b.name; }
};

class SpriteBookReaderErrorTest : public ::testing::TestWithParam<BadBook> {};

// A refused book must come back empty and with a message. The fragment may start part way along
// the path, since it is searched for anywhere in the text: "shapes[0].radius: is required" also
// matches when the set and picture come before it.
TEST_P(SpriteBookReaderErrorTest, NamesTheProblemAndWhereItIs) {
    const SpriteBookReadResult read = ReadSpriteBook(GetParam().json);
    EXPECT_FALSE(read.book);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// The circle with more keys.
std::string CircleWith(const std::string& keys) {
    // The text must hold at least one key and no comma at its end; an empty one would leave a
    // comma before the closing brace and break the JSON itself.
    return R"({"shape": "circle", "at": [50, 50], "radius": 10, )" + keys + "}";
}

// Each row holds one mistake, and several sit just past a limit. A box of 20 by 10 allows rounding
// up to 5, half its short side, so 6 is refused. #e0e0e1 is one step of blue away from grey, which
// a tintable set rejects. A repeated polygon point is reported at the earlier of the two places,
// index 1 for equal points 1 and 2. Set "a_b" with picture "c" and set "a" with picture "b_c" both
// join to 'a_b_c', and the second is the one reported.
const BadBook kBadBooks[] = {
    {"NotJson", "{ sets: ", "not valid JSON"},
    {"RootNotObject", "[]", "sprites: must be an object"},
    {"NoSets", "{}", "sprites.sets: is required"},
    {"EmptySets", R"({"sets": []})", "sprites.sets: must be a non-empty list"},
    {"UnknownTopKey", Book(kCircle, "", "", R"(, "sprits": 1)"), "sprites.sprits: unknown key"},
    {"UnknownSetKey", Book(kCircle, R"(, "tint": true)"), "sprites.sets[0].tint: unknown key"},
    {"UnknownPictureKey", Book(kCircle, "", R"(, "seeds": 1)"), "sets[0].pictures[0].seeds: unknown key"},
    {"KeyOfAnotherKind", Book(R"({"shape": "box", "at": [50, 50], "size": [10, 10], "radius": 4})"),
     "shapes[0].radius: unknown key"},
    {"MisspeltShapeKey", Book(CircleWith(R"("colour": "#ffffff")")), "shapes[0].colour: unknown key"},
    {"UnknownRepeatKey", Book(CircleWith(R"("repeat": {"count": 2, "spread": 3})")),
     "shapes[0].repeat.spread: unknown key"},
    {"UnknownKind", Book(R"({"shape": "heart", "at": [50, 50]})"), "shapes[0].shape: unknown shape 'heart'"},
    {"MissingSize", R"({"sets": [{"name": "a", "pictures": [{"shapes": [)" + kCircle + "]}]}]}",
     "sets[0].size: is required"},
    {"MissingRadius", Book(R"({"shape": "circle", "at": [50, 50]})"), "shapes[0].radius: is required"},
    {"MissingShapes", R"({"sets": [{"name": "a", "size": 64, "pictures": [{}]}]})",
     "sets[0].pictures[0].shapes: is required"},
    {"PictureNotObject", R"({"sets": [{"name": "a", "size": 64, "pictures": [7]}]})",
     "sets[0].pictures[0]: must be an object"},
    {"SizeTooSmall", R"({"sets": [{"name": "a", "size": 4, "pictures": [{"shapes": [)" + kCircle + "]}]}]}",
     "sets[0].size: must be within 8..512"},
    {"NegativeRadius", Book(R"({"shape": "circle", "at": [50, 50], "radius": -3})"),
     "shapes[0].radius: must be within"},
    {"PointNotAPair", Book(R"({"shape": "circle", "at": [50], "radius": 3})"),
     "shapes[0].at: must be a list of two numbers"},
    {"CoordinateNotNumber", Book(R"({"shape": "circle", "at": [50, "top"], "radius": 3})"),
     "shapes[0].at[1]: must be a number"},
    {"OpacityAboveOne", Book(CircleWith(R"("opacity": 1.5)")), "shapes[0].opacity: must be within 0..1"},
    {"EdgeTooSharp", Book(CircleWith(R"("soft": 0.1)")), "shapes[0].soft: must be within"},
    {"EraseNotBool", Book(CircleWith(R"("erase": 1)")), "shapes[0].erase: must be true or false"},
    {"ColourShort", Book(CircleWith(R"("color": "#12345")")), "shapes[0].color: must be a colour"},
    {"ColourByName", Book(CircleWith(R"("color": "red")")), "shapes[0].color: must be a colour"},
    {"ColourInTintableSet", Book(CircleWith(R"("color": "#ff8000")"), R"(, "tintable": true)"),
     "shapes[0].color: a tintable set is drawn in greys only"},
    {"RepeatColourInTintableSet", Book(CircleWith(R"("repeat": {"count": 2, "colors": ["#eeeeee", "#e0e0e1"]})"),
                                       R"(, "tintable": true)"),
     "repeat.colors[1]: a tintable set is drawn in greys only"},
    {"EraseWithColour", Book(CircleWith(R"("erase": true, "color": "#ffffff")")), "an erasing shape takes no colour"},
    {"PolygonTwoPoints", Book(R"({"shape": "polygon", "at": [50, 50], "points": [[0, 0], [10, 0]]})"),
     "shapes[0].points: must be a list of at least 3 points"},
    {"PolygonRepeatedPoint",
     Book(R"({"shape": "polygon", "at": [50, 50], "points": [[0, 0], [10, 0], [10, 0], [0, 10]]})"),
     "shapes[0].points[1]: must differ from the next point"},
    {"PolygonPointNotPair", Book(R"({"shape": "polygon", "at": [50, 50], "points": [[0, 0], [10, 0], 5]})"),
     "shapes[0].points[2]: must be a point"},
    {"BoxCornerTooRound", Book(R"({"shape": "box", "at": [50, 50], "size": [20, 10], "round": 6})"),
     "shapes[0].round: must be within 0..5"},
    {"StarTipsNotWhole", Book(R"({"shape": "star", "at": [50, 50], "radius": 10, "tips": 4.5})"),
     "shapes[0].tips: must be a whole number"},
    {"StrokeWithoutWidth", Book(R"({"shape": "capsule", "from": [10, 10], "to": [20, 20], "width": [0, 0]})"),
     "shapes[0].width: must not be 0 at both ends"},
    {"BladeWidthTriple", Book(R"({"shape": "blade", "from": [0, 0], "via": [5, 5], "to": [9, 9], "width": [1, 2, 3]})"),
     "shapes[0].width: must be a list of two numbers"},
    {"ArcBackwards", Book(R"({"shape": "arc", "at": [50, 50], "radius": 10, "width": 2, "angles": [90, 10]})"),
     "shapes[0].angles: the end must follow the start"},
    {"ArcOverOneTurn", Book(R"({"shape": "arc", "at": [50, 50], "radius": 10, "width": 2, "angles": [0, 400]})"),
     "shapes[0].angles: the end must follow the start"},
    {"RepeatWithoutCount", Book(CircleWith(R"("repeat": {"step": 10})")), "shapes[0].repeat.count: is required"},
    {"RepeatTooMany", Book(CircleWith(R"("repeat": {"count": 65})")), "shapes[0].repeat.count: must be within 1..64"},
    {"RepeatScaleReversed", Book(CircleWith(R"("repeat": {"count": 2, "scale": [2, 1]})")),
     "shapes[0].repeat.scale: must be [min, max]"},
    {"RepeatNegativeMove", Book(CircleWith(R"("repeat": {"count": 2, "move": [-1, 0]})")),
     "shapes[0].repeat.move[0]: must be within"},
    {"NegativeSeed", Book(kCircle, "", R"(, "seed": -1)"), "pictures[0].seed: must be a whole number >= 0"},
    {"SetNameClimbsOut", R"({"sets": [{"name": "../grass", "size": 64, "pictures": [{"shapes": [)" + kCircle + "]}]}]}",
     "sets[0].name: must be lower-case letters"},
    {"SetNameAbsolute",
     R"({"sets": [{"name": "/tmp/grass", "size": 64, "pictures": [{"shapes": [)" + kCircle + "]}]}]}",
     "sets[0].name: must be lower-case letters"},
    {"SetNameUpperCase", R"({"sets": [{"name": "Grass", "size": 64, "pictures": [{"shapes": [)" + kCircle + "]}]}]}",
     "sets[0].name: must be lower-case letters"},
    {"PictureNameWithDash", Book(kCircle, "", R"(, "name": "tuft-1")"), "pictures[0].name: must be lower-case letters"},
    {"SameFileTwice",
     R"({"sets": [{"name": "a_b", "size": 64, "pictures": [{"name": "c", "shapes": [)" + kCircle + R"(]}]},
                  {"name": "a", "size": 64, "pictures": [{"name": "b_c", "shapes": [)" + kCircle + "]}]}]}",
     "sprites.sets[1].pictures[0]: 'a_b_c' is described twice"},
};

// The row's name becomes part of the test's name, where googletest accepts only letters, digits
// and underscores and wants no duplicates. A new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Mistakes, SpriteBookReaderErrorTest, ::testing::ValuesIn(kBadBooks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace spritegen
