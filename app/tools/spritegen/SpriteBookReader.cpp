/*
 * Reads the sprite description from the outside in: ReadSpriteBook parses the text, and ReadBook,
 * ReadSet, ReadPicture and ReadShape each take one JsonNode and return a finished value to the
 * level above. ReadShape picks a geometry reader from the ShapeKinds table by the shape's name. A
 * wrong value ends the whole read through Fail, whose JsonError ReadSpriteBook turns into the
 * error text, so no half-read book gets out. Two things travel down the calls: the set's tintable
 * flag, which decides the colours allowed, and the set of file names already taken.
 */
#include "app/tools/spritegen/SpriteBookReader.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/tools/spritegen/JsonNode.h"

namespace spritegen {
namespace {

using Json = nlohmann::json;

// Positions may lie a little off the picture (a shape cut by the edge, a
// pivot outside it); lengths are at most two pictures across.
constexpr double kMinCoordinate = -100.0;
constexpr double kMaxCoordinate = 200.0;
// Above zero, so radii and sizes read with this bound cannot vanish; stroke widths use 0 instead,
// see ReadStrokeWidths.
constexpr double kMinLength = 0.01;
constexpr double kMaxLength = 200.0;
// Bounds "turn", "first" and "step" in both directions; the angles of an arc may go twice as far.
constexpr double kMaxTurn = 360.0;
constexpr int kMinSize = 8;
constexpr int kMaxSize = 512;
constexpr int kMaxCopies = 64;

Point ReadPoint(const JsonNode& node, const char* key) {
    const auto [x, y] = node.Pair(key, kMinCoordinate, kMaxCoordinate);
    return {x, y};
}

double ReadLength(const JsonNode& node, const char* key) { return node.RequiredNumber(key, kMinLength, kMaxLength); }

// Gives -1 for anything but a hex digit, so ReadColor can use it both to check the text and to
// convert it: 'c' gives 2 + 10 = 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb"; in a tintable set only greys (r = g = b), so the game's tint
// alone gives the hue.
Color ReadColor(const Json& value, const std::string& path, bool tintable) {
    // A value that is no string becomes empty text and fails the length check below, so wrong type
    // and wrong form share one message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // The length is tested first; only then are text[0] and the range from the second character
    // sure to exist.
    const bool wellFormed = text.size() == 7 && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!wellFormed) JsonNode::Fail(path, "must be a colour \"#rrggbb\"");
    // Joins two hex digits into 0..1: in "#ff8000", channel(1) is 255 / 255 = 1, channel(3) is 128
    // / 255, about 0.502, and channel(5) is 0.
    auto channel = [&text](std::size_t at) { return (HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0; };
    const Color color{channel(1), channel(3), channel(5)};
    // Exact comparison works here because equal digit pairs pass through the same arithmetic;
    // "#808080" passes and "#80807f" does not.
    if (tintable && !(color.r == color.g && color.g == color.b)) {
        JsonNode::Fail(path, "a tintable set is drawn in greys only (#rrggbb with rr = gg = bb)");
    }
    return color;
}

// Width at the start and at the end of a stroke; a number means both.
std::array<double, 2> ReadStrokeWidths(const JsonNode& node) {
    // The range starts at 0 so a stroke can taper to a point at one end: [4, 0] passes, while [0,
    // 0] or a plain 0 is refused below.
    const std::array<double, 2> widths = node.NumberOrPair("width", 0.0, kMaxLength);
    if (widths[0] <= 0.0 && widths[1] <= 0.0) node.Fail(node.Path("width"), "must not be 0 at both ends");
    return widths;
}

// Reads the corners in order, naming a bad one by index in the error, as in "points[2][0]" for the
// x of the third.
std::vector<Point> ReadPolygonPoints(const JsonNode& node) {
    const Json& list = node.Required("points");
    const std::string path = node.Path("points");
    // The array test is needed besides the count, since a JSON object with three members also has
    // size 3.
    if (!list.is_array() || list.size() < 3) JsonNode::Fail(path, "must be a list of at least 3 points");
    std::vector<Point> points;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!list[i].is_array() || list[i].size() != 2) JsonNode::Fail(at, "must be a point [x, y]");
        points.push_back({JsonNode::CheckedNumber(list[i][0], at + "[0]", kMinCoordinate, kMaxCoordinate),
                          JsonNode::CheckedNumber(list[i][1], at + "[1]", kMinCoordinate, kMaxCoordinate)});
    }
    // Runs only once all points are known, because the modulo pairs the last point with the first.
    // An outline closed by hand, such as [0,0], [10,0], [10,10], [0,0], therefore fails at index
    // 3. Equal points that are not neighbours pass.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        if (a.x == b.x && a.y == b.y) {
            JsonNode::Fail(path + "[" + std::to_string(i) + "]", "must differ from the next point");
        }
    }
    return points;
}

Geometry ReadCircle(const JsonNode& node) { return Circle{ReadPoint(node, "at"), ReadLength(node, "radius")}; }

Geometry ReadEllipse(const JsonNode& node) {
    const auto [rx, ry] = node.Pair("radii", kMinLength, kMaxLength);
    return Ellipse{ReadPoint(node, "at"), {rx, ry}};
}

Geometry ReadBox(const JsonNode& node) {
    const auto [w, h] = node.Pair("size", kMinLength, kMaxLength);
    // The size is read first because it limits the rounding to half the shorter side: [10, 4]
    // allows at most 2. The arguments after the key are the default, the smallest and the largest
    // value.
    return Box{ReadPoint(node, "at"), {w, h}, node.Number("round", 0.0, 0.0, std::min(w, h) / 2.0)};
}

Geometry ReadPolygon(const JsonNode& node) {
    return Polygon{ReadPoint(node, "at"), ReadPolygonPoints(node), node.Number("round", 0.0, 0.0, kMaxLength)};
}

Geometry ReadStar(const JsonNode& node) {
    return Star{ReadPoint(node, "at"), ReadLength(node, "radius"), node.Number("inner", 0.5, 0.05, 1.0),
                node.Integer("tips", 5, 3, 16), node.Number("round", 0.0, 0.0, kMaxLength)};
}

Geometry ReadCapsule(const JsonNode& node) {
    const auto [w0, w1] = ReadStrokeWidths(node);
    return Capsule{ReadPoint(node, "from"), ReadPoint(node, "to"), w0, w1};
}

Geometry ReadBlade(const JsonNode& node) {
    const auto [w0, w1] = ReadStrokeWidths(node);
    return Blade{ReadPoint(node, "from"), ReadPoint(node, "via"), ReadPoint(node, "to"), w0, w1};
}

Geometry ReadArc(const JsonNode& node) {
    // Without "angles" the start and end keep the defaults of Arc.
    Arc arc{ReadPoint(node, "at"), ReadLength(node, "radius"), ReadLength(node, "width")};
    if (node.Has("angles")) {
        // An arc across the zero direction is written with an end beyond 360 or a negative start:
        // [350, 10] fails since the end is smaller, while [350, 370] and [-10, 10] both give 20
        // degrees.
        const auto [start, end] = node.Pair("angles", -2 * kMaxTurn, 2 * kMaxTurn);
        if (!(end > start && end - start <= 360.0)) {
            node.Fail(node.Path("angles"), "the end must follow the start by at most 360 degrees");
        }
        arc.start = start;
        arc.end = end;
    }
    return arc;
}

// Ties a reader to the keys it understands, so that "radius" on a box is refused instead of being
// ignored.
struct ShapeKind {
    Geometry (*read)(const JsonNode&);
    std::vector<std::string_view> keys;  ///< the common keys and this kind's geometry keys
};

ShapeKind Kind(Geometry (*read)(const JsonNode&), std::vector<std::string_view> geometryKeys) {
    // The views point at string literals, which last as long as the program, so the static table
    // may keep them.
    std::vector<std::string_view> keys = {"shape", "turn", "color", "opacity", "shade", "soft", "erase", "repeat"};
    keys.insert(keys.end(), geometryKeys.begin(), geometryKeys.end());
    return {read, std::move(keys)};
}

// Built on the first call and shared afterwards. A new kind needs an entry here with every
// geometry key its reader asks for, or AllowOnly in ReadShape rejects that key.
const std::map<std::string, ShapeKind>& ShapeKinds() {
    static const std::map<std::string, ShapeKind> kinds = {
        {"circle", Kind(ReadCircle, {"at", "radius"})},
        {"ellipse", Kind(ReadEllipse, {"at", "radii"})},
        {"box", Kind(ReadBox, {"at", "size", "round"})},
        {"polygon", Kind(ReadPolygon, {"at", "points", "round"})},
        {"star", Kind(ReadStar, {"at", "radius", "inner", "tips", "round"})},
        {"capsule", Kind(ReadCapsule, {"from", "to", "width"})},
        {"blade", Kind(ReadBlade, {"from", "via", "to", "width"})},
        {"arc", Kind(ReadArc, {"at", "radius", "width", "angles"})},
    };
    return kinds;
}

// Keys left out keep either the default given here or, for "around", "move", "scale" and "colors",
// the one in Repeat itself.
Repeat ReadRepeat(const JsonNode& node, bool tintable) {
    node.AllowOnly({"count", "first", "step", "around", "move", "turn", "scale", "colors"});
    Repeat repeat;
    repeat.count = node.RequiredInteger("count", 1, kMaxCopies);
    repeat.first = node.Number("first", 0.0, -kMaxTurn, kMaxTurn);
    repeat.step = node.Number("step", 0.0, -kMaxTurn, kMaxTurn);
    if (node.Has("around")) repeat.around = ReadPoint(node, "around");
    if (node.Has("move")) {
        // Neither number may be negative. The same holds for "turn" below, unlike the "turn" of a
        // shape, which goes both ways.
        const auto [dx, dy] = node.Pair("move", 0.0, 100.0);
        repeat.move = {dx, dy};
    }
    repeat.turn = node.Number("turn", 0.0, 0.0, 180.0);
    if (node.Has("scale")) {
        // A single number fills both ends, so 0.8 gives scaleMin = scaleMax = 0.8 and passes the
        // order check.
        const auto [low, high] = node.NumberOrPair("scale", 0.1, 4.0);
        if (low > high) node.Fail(node.Path("scale"), "must be [min, max] with min <= max");
        repeat.scaleMin = low;
        repeat.scaleMax = high;
    }
    if (node.Has("colors")) {
        const Json& list = node.Required("colors");
        if (!list.is_array() || list.empty()) node.Fail(node.Path("colors"), "must be a non-empty list of colours");
        for (std::size_t i = 0; i < list.size(); ++i) {
            repeat.colors.push_back(ReadColor(list[i], node.Path("colors") + "[" + std::to_string(i) + "]", tintable));
        }
    }
    return repeat;
}

// The kind is looked up first because the allowed keys depend on it; the geometry and then the
// common settings follow.
Shape ReadShape(const JsonNode& node, bool tintable) {
    const std::string kindName = node.Text("shape");
    const auto kind = ShapeKinds().find(kindName);
    if (kind == ShapeKinds().end()) node.Fail(node.Path("shape"), "unknown shape '" + kindName + "'");
    node.AllowOnly(kind->second.keys);
    Shape shape;
    shape.geometry = kind->second.read(node);
    shape.turn = node.Number("turn", 0.0, -kMaxTurn, kMaxTurn);
    shape.erase = node.Bool("erase", false);
    // Goes by the presence of the keys, not their values: even "shade": 0 is refused on an erasing
    // shape.
    if (shape.erase && (node.Has("color") || node.Has("shade"))) {
        node.Fail("an erasing shape takes no colour and no shade");
    }
    if (node.Has("color")) shape.color = ReadColor(node.Required("color"), node.Path("color"), tintable);
    shape.opacity = node.Number("opacity", 1.0, 0.0, 1.0);
    shape.shade = node.Number("shade", 0.0, 0.0, 1.0);
    // Passes the initial value of the field as the default, so that default is set in Shape alone.
    shape.soft = node.Number("soft", shape.soft, 0.5, 32.0);
    if (node.Has("repeat")) {
        // Checked here because ReadRepeat is not told whether the shape erases.
        if (shape.erase && node.Object("repeat").Has("colors")) {
            node.Fail(node.Path("repeat"), "an erasing shape takes no colours");
        }
        shape.repeat = ReadRepeat(node.Object("repeat"), tintable);
    }
    return shape;
}

// The empty test is needed because all_of is true for empty text. Dots and slashes are not in the
// ranges, so neither ".." nor a nested path counts as a name part.
bool IsNamePart(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Set names become paths below the output folder: plain segments only, so
// no name can climb out of it or name an absolute path.
std::string ReadSetName(const JsonNode& node) {
    const std::string name = node.Text("name");
    std::size_t begin = 0;
    // Checks one segment per turn: "ui/paint" gives "ui", then "paint". A leading, doubled or
    // trailing slash yields an empty segment, which IsNamePart refuses.
    while (true) {
        const std::size_t slash = name.find('/', begin);
        const std::string segment = name.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        if (!IsNamePart(segment)) {
            node.Fail(node.Path("name"), "must be lower-case letters, digits and '_', in folders joined by '/'");
        }
        if (slash == std::string::npos) return name;
        begin = slash + 1;
    }
}

Picture ReadPicture(const JsonNode& node, std::size_t index, bool tintable) {
    node.AllowOnly({"name", "seed", "shapes"});
    Picture picture;
    // An unnamed picture is called by its position from 0, so the third becomes "2"; a clash with
    // a picture explicitly named "2" is caught in ReadSet.
    picture.name = node.Has("name") ? node.Text("name") : std::to_string(index);
    if (!IsNamePart(picture.name)) node.Fail(node.Path("name"), "must be lower-case letters, digits and '_'");
    picture.seed = node.Unsigned("seed", 0);
    for (const JsonNode& shapeNode : node.Objects("shapes")) picture.shapes.push_back(ReadShape(shapeNode, tintable));
    return picture;
}

SpriteSet ReadSet(const JsonNode& node, std::set<std::string>& files) {
    node.AllowOnly({"name", "size", "tintable", "pictures"});
    SpriteSet set;
    set.name = ReadSetName(node);
    set.size = node.RequiredInteger("size", kMinSize, kMaxSize);
    // Must be read before the pictures, whose colours are checked against it.
    set.tintable = node.Bool("tintable", false);
    const std::vector<JsonNode> pictures = node.Objects("pictures");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        set.pictures.push_back(ReadPicture(pictures[i], i, set.tintable));
        // Compares the joined name, because different sets can meet in one file: set "a" with
        // picture "b_c" and set "a_b" with picture "c" both give "a_b_c".
        const std::string file = set.name + "_" + set.pictures.back().name;
        if (!files.insert(file).second) pictures[i].Fail("'" + file + "' is described twice");
    }
    return set;
}

SpriteBook ReadBook(const Json& root) {
    const JsonNode node(root, "sprites");
    node.AllowOnly({"sets"});
    SpriteBook book;
    // One set for the whole book, so duplicates are found across sets as well as within one.
    std::set<std::string> files;
    for (const JsonNode& setNode : node.Objects("sets")) book.sets.push_back(ReadSet(setNode, files));
    return book;
}

} // namespace

SpriteBookReadResult ReadSpriteBook(std::string_view json) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not valid JSON"};
    try {
        return {ReadBook(root), {}};
    } catch (const JsonError& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace spritegen
