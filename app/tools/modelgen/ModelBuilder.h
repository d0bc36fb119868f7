#pragma once
// BuildModel: turns a checked recipe into a Model. Parts are placed and
// turned inside their node, mirrored parts and nodes are added, and the
// parts of one node with one material merge into one geometry. A root node
// "Footprint" marks the footprint's centre (the origin) and carries its size
// and where the model may stand in its extras:
// { "footprint": [squares along X, along Z, levels], "ground": "land" | "water" | "any" }.
#include "app/tools/modelgen/Model.h"
#include "app/tools/modelgen/Recipe.h"

namespace modelgen {

Model BuildModel(const Recipe& recipe, const Palette& palette);

} // namespace modelgen
