#pragma once
// Recipe: one model as the generator reads it (RecipeReader.h has the file
// format): a tree of named nodes, each with its pivot, rest rotation and the
// soft primitives drawn around it. Lengths in world units (one board square
// is 1), angles in degrees, the engine's axes (+Y up, +Z the model's front).
#include <array>
#include <map>
#include <string>
#include <vector>

namespace modelgen {

using Vec3 = std::array<float, 3>;

enum class Shape { Box, Ellipsoid, Capsule, Cylinder, Torus, Wedge, Extrusion };

/// A colour of the palette, linear RGB 0..1.
struct PaletteColor {
    std::array<float, 3> rgb{1, 1, 1};
};

struct Part {
    Shape shape = Shape::Box;
    /// Outer size along X, Y, Z before turning (a torus: outer width, tube
    /// thickness, outer depth; an extrusion: Z is its depth).
    Vec3 size{1, 1, 1};
    /// Centre relative to the node's pivot, and rotation about that centre.
    Vec3 at{0, 0, 0};
    Vec3 turn{0, 0, 0};
    /// Palette colour name.
    std::string color;
    /// Glows in the dark (an unlit emissive material: lamps, windows at night).
    bool glow = false;
    /// Faceted instead of smooth normals.
    bool flat = false;
    /// Box: edge rounding radius (0 = sharp). Cylinder: top radius / bottom radius.
    float round = 0.0f;
    float taper = 1.0f;
    /// Segments around (ellipsoid, capsule, cylinder, torus) and rings.
    int segments = 10;
    int rings = 6;
    /// Extrusion outline, [x, y] points counter-clockwise, extruded along Z.
    std::vector<std::array<float, 2>> outline;
    /// Also draws the part mirrored across the node's X = 0 plane.
    bool mirror = false;
};

struct Node {
    std::string name;
    /// Pivot relative to the parent's pivot, and rest rotation.
    Vec3 at{0, 0, 0};
    Vec3 turn{0, 0, 0};
    /// Object layer for the game ("onlyDay", "onlyNight"), or empty.
    std::string layer;
    std::vector<Part> parts;
    std::vector<Node> children;
    /// When set, a copy of the node (and its subtree) mirrored across the
    /// parent's X = 0 plane is added under this name.
    std::string mirrorName;
};

struct Recipe {
    /// Resource path below Models/ without extension ("Animaux/Lion").
    std::string path;
    /// Largest triangle count allowed.
    int budget = 0;
    /// Footprint in squares along X and Z, and levels high.
    std::array<int, 3> footprint{1, 1, 1};
    /// Where it may stand: "land", "water" (boats) or "any" (bridges).
    std::string ground = "land";
    std::vector<Node> nodes;
};

struct Palette {
    std::map<std::string, PaletteColor> colors;
};

} // namespace modelgen
