/*
 * Turns JSON text into checked recipes and palettes. ReadRecipe and ReadPalette parse without
 * exceptions, then walk the document through JsonNode, which knows the path of each value for its
 * messages. A broken rule anywhere below ends in a JsonError, caught in these two functions and
 * returned as text. The palette has to be read first, as parts may only name its colours. Ranges
 * are checked here so that building can rely on them.
 */
#include "app/tools/modelgen/RecipeReader.h"

#include <set>

#include "app/tools/spritegen/JsonNode.h"

namespace modelgen {
namespace {
using Json = nlohmann::json;
using spritegen::JsonError;
using spritegen::JsonNode;

constexpr double kMaxLength = 40.0;

Vec3 Vector(const JsonNode& node, const char* key, Vec3 fallback, double min, double max) {
    // The fallback is returned without a range check, so callers must pass a valid one.
    if (!node.Has(key)) return fallback;
    const Json& value = node.Required(key);
    if (value.is_number()) {
        const auto n = static_cast<float>(JsonNode::CheckedNumber(value, node.Path(key), min, max));
        // A single number stands for all three axes: "size": 2 means 2 by 2 by 2.
        return {n, n, n};
    }
    if (!value.is_array() || value.size() != 3) JsonNode::Fail(node.Path(key), "must be a number or a list of three numbers");
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The index goes into the path, so a bad second number is reported as "size[1]" under its
        // part.
        out[i] = static_cast<float>(JsonNode::CheckedNumber(value[i], node.Path(key) + "[" + std::to_string(i) + "]", min, max));
    }
    return out;
}

Shape ShapeOf(const JsonNode& part, float& taper) {
    static const std::map<std::string, Shape> kShapes = {
        {"box", Shape::Box},       {"ellipsoid", Shape::Ellipsoid}, {"sphere", Shape::Ellipsoid},
        {"capsule", Shape::Capsule}, {"cylinder", Shape::Cylinder}, {"cone", Shape::Cylinder},
        {"torus", Shape::Torus},   {"wedge", Shape::Wedge},         {"extrusion", Shape::Extrusion}};
    const std::string name = part.Text("shape");
    auto it = kShapes.find(name);
    if (it == kShapes.end()) JsonNode::Fail(part.Path("shape"), "unknown shape '" + name + "'");
    // A cone is a cylinder whose top radius is zero. ReadPart uses this as the default, so a
    // "taper" in the file still overrides it.
    if (name == "cone") taper = 0.0f;
    return it->second;
}

std::vector<std::array<float, 2>> Outline(const JsonNode& part) {
    const Json& list = part.Required("outline");
    // Fewer than three points enclose no area. The points keep their file order, which Part
    // expects to be counter-clockwise.
    if (!list.is_array() || list.size() < 3 || list.size() > 64) JsonNode::Fail(part.Path("outline"), "must list 3..64 points");
    std::vector<std::array<float, 2>> points;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = part.Path("outline") + "[" + std::to_string(i) + "]";
        if (!list[i].is_array() || list[i].size() != 2) JsonNode::Fail(at, "must be [x, y]");
        points.push_back({static_cast<float>(JsonNode::CheckedNumber(list[i][0], at, -kMaxLength, kMaxLength)),
                          static_cast<float>(JsonNode::CheckedNumber(list[i][1], at, -kMaxLength, kMaxLength))});
    }
    return points;
}

Part ReadPart(const JsonNode& node, const Palette& palette) {
    // A key has to be listed here before a recipe may use it, so a new Part field needs an entry
    // too.
    node.AllowOnly({"shape", "size", "at", "turn", "color", "glow", "flat", "mirror", "round", "taper", "segments",
                    "rings", "outline"});
    Part part;
    part.shape = ShapeOf(node, part.taper);
    // Asked for on its own because Vector would quietly return the fallback if "size" were absent.
    node.Required("size");
    part.size = Vector(node, "size", {}, 0.01, kMaxLength);
    part.at = Vector(node, "at", part.at, -kMaxLength, kMaxLength);
    part.turn = Vector(node, "turn", part.turn, -360, 360);
    part.color = node.Text("color");
    if (!palette.colors.contains(part.color)) JsonNode::Fail(node.Path("color"), "not in the palette: '" + part.color + "'");
    part.glow = node.Bool("glow", false);
    // Wedges and extrusions are faceted unless the file says otherwise; the other shapes start out
    // smooth.
    part.flat = node.Bool("flat", part.shape == Shape::Wedge || part.shape == Shape::Extrusion);
    part.mirror = node.Bool("mirror", false);
    const float smallest = std::min({part.size[0], part.size[1], part.size[2]});
    // Roundings from two opposite sides may meet but not overlap, so the limit is half the
    // smallest size: 2 by 1 by 0.5 allows 0.25. The small slack covers float rounding; 0.7 is
    // stored slightly below 0.7, and without the slack a radius of 0.35 would be refused.
    part.round = static_cast<float>(node.Number("round", 0.0, 0.0, smallest / 2.0 + 1e-6));
    part.taper = static_cast<float>(node.Number("taper", part.taper, 0.0, 4.0));
    part.segments = node.Integer("segments", part.segments, 3, 48);
    part.rings = node.Integer("rings", part.rings, 2, 24);
    // Read for extrusions only; another shape may carry the key, but it has no effect there.
    if (part.shape == Shape::Extrusion) part.outline = Outline(node);
    return part;
}

// Reads a node and everything below it, remembering the names met so far. One reader must serve a
// whole recipe and no more than one, or names would be compared over the wrong set.
class TreeReader {
public:
    // "Footprint" is the marker the builder adds.
    explicit TreeReader(const Palette& palette) : palette_(palette), names_{"Footprint"} {}

    Node Read(const JsonNode& json) {
        json.AllowOnly({"name", "at", "turn", "layer", "mirror", "parts", "children"});
        Node node;
        node.name = Name(json, "name");
        node.at = Vector(json, "at", node.at, -kMaxLength, kMaxLength);
        node.turn = Vector(json, "turn", node.turn, -360, 360);
        if (json.Has("layer")) node.layer = json.Text("layer");
        // The copy's name is entered like any other, so it can match neither its own node nor a
        // node read before or after it.
        if (json.Has("mirror")) node.mirrorName = Name(json, "mirror");
        if (json.Has("parts")) {
            for (const JsonNode& part : json.Objects("parts")) node.parts.push_back(ReadPart(part, palette_));
        }
        if (json.Has("children")) {
            // Recursion shares names_, so a child cannot reuse the name of a parent or of a node
            // in another branch.
            for (const JsonNode& child : json.Objects("children")) node.children.push_back(Read(child));
        }
        // Runs after the children are read, because it looks at the finished list.
        if (!node.mirrorName.empty()) CheckMirrorable(json, node);
        return node;
    }

private:
    // The game finds nodes by name: every name in a model is unique.
    std::string Name(const JsonNode& json, const char* key) {
        std::string name = json.Text(key);
        if (name.empty()) JsonNode::Fail(json.Path(key), "must not be empty");
        // insert reports false in second when the name was already there.
        if (!names_.insert(name).second) JsonNode::Fail(json.Path(key), "the name '" + name + "' is used twice");
        return name;
    }

    // A mirrored copy's children would repeat their names.
    void CheckMirrorable(const JsonNode& json, const Node& node) const {
        if (!node.children.empty()) JsonNode::Fail(json.Path("mirror"), "only a node without children can be mirrored");
    }

    const Palette& palette_;
    std::set<std::string> names_;
};

std::array<int, 3> Footprint(const JsonNode& root) {
    if (!root.Has("footprint")) return {1, 1, 1};
    const Json& value = root.Required("footprint");
    if (!value.is_array() || value.size() != 3) JsonNode::Fail(root.Path("footprint"), "must be [x, z, levels]");
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string at = root.Path("footprint") + "[" + std::to_string(i) + "]";
        // The range check comes before the casts below, so the value always fits an int.
        const double n = JsonNode::CheckedNumber(value[i], at, 1, 9);
        // 2.5 cut to 2 no longer equals itself and is refused, while 2.0 passes.
        if (n != static_cast<int>(n)) JsonNode::Fail(at, "must be a whole number");
        out[i] = static_cast<int>(n);
    }
    return out;
}

Recipe ReadTree(const Json& json, const std::string& path, const Palette& palette) {
    const JsonNode root(json, "recipe");
    root.AllowOnly({"footprint", "ground", "budget", "nodes"});
    Recipe recipe;
    recipe.path = path;
    recipe.footprint = Footprint(root);
    if (root.Has("ground")) recipe.ground = root.Text("ground");
    // Runs on the default too, so the default in Recipe must stay one of these three.
    if (recipe.ground != "land" && recipe.ground != "water" && recipe.ground != "any")
        JsonNode::Fail(root.Path("ground"), "must be land, water or any");
    // The first folder of the path picks the default: "Animaux/Lion" gives "Animaux" and so 2500.
    // Without a slash the whole path is looked up. A budget in the file replaces the default,
    // within 12 to 4000.
    recipe.budget = root.Integer("budget", DefaultBudget(path.substr(0, path.find('/'))), 12, 4000);
    TreeReader tree(palette);
    for (const JsonNode& node : root.Objects("nodes")) recipe.nodes.push_back(tree.Read(node));
    return recipe;
}

// Reads two hex digits per channel and scales them to 0..1: "#ff8000" gives 1, about 0.502 and 0.
// On false, rgb may already be partly filled, so callers must not use it.
bool ReadHex(const std::string& text, std::array<float, 3>& rgb) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string byte = text.substr(1 + 2 * i, 2);
        // Checked before stoi, which would accept a sign or a leading space and would throw when
        // it finds no digits.
        if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        rgb[i] = static_cast<float>(std::stoi(byte, nullptr, 16)) / 255.0f;
    }
    return true;
}
} // namespace

// Triangle limits by top folder, case-sensitive; an unlisted folder gets the smallest.
int DefaultBudget(std::string_view folder) {
    if (folder == "Animaux" || folder == "Personnages") return 2500;
    if (folder == "Batiments" || folder == "Vehicules") return 4000;
    return 800;
}

RecipeReadResult ReadRecipe(std::string_view json, const std::string& path, const Palette& palette) {
    // Broken JSON gives a discarded value here instead of an exception, so it gets a message of
    // its own.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not valid JSON"};
    try {
        return {ReadTree(root, path, palette), {}};
    } catch (const JsonError& e) {
        return {std::nullopt, e.what()};
    }
}

PaletteReadResult ReadPalette(std::string_view json) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not valid JSON"};
    try {
        const JsonNode node(root, "palette");
        node.AllowOnly({"colors"});
        // Held for its path, so that a bad colour is reported under its own name.
        const JsonNode colors = node.Object("colors");
        Palette palette;
        for (const auto& [name, value] : node.Required("colors").items()) {
            std::array<float, 3> rgb{};
            if (!value.is_string() || !ReadHex(value.get<std::string>(), rgb))
                JsonNode::Fail(colors.Path(name.c_str()), "must be \"#rrggbb\"");
            // The values stay sRGB-encoded, as in the file; the conversion to linear happens when
            // the material is written.
            palette.colors[name].rgb = rgb;
        }
        return {palette, {}};
    } catch (const JsonError& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace modelgen
