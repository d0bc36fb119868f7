#pragma once
// EncodeGlb: a Model as a glTF 2.0 binary file (.glb), byte for byte the
// same on every run and machine.
//
// Layout: one node per model node (name, translation, rotation, extras),
// one mesh per node with geometry, one primitive per material (POSITION
// with its bounds, NORMAL, 16- or 32-bit indices), one material per colour
// (metal-free, rough; glowing ones emissive), one buffer. glTF's axes are
// right-handed: X is mirrored on the way out (and triangles turned so fronts
// stay counter-clockwise), as the engine's reader mirrors it back. Colours
// are written linear, as glTF wants; the reader encodes them back.
#include <cstdint>
#include <vector>

#include "app/tools/modelgen/Model.h"

namespace modelgen {

std::vector<std::uint8_t> EncodeGlb(const Model& model);

} // namespace modelgen
