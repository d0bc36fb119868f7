#pragma once
// GltfReader: reads a glTF 2.0 model (binary .glb or text .gltf) into
// ModelData, converting to the engine's coordinates (see ModelData.h).
// tinygltf does the parsing and stays private to this reader.
//
// Outside data: every size, count and index is checked, and anything beyond
// the limits is refused with a reason rather than read. What it reads: the
// default scene's node tree (names, translation / rotation / scale or a
// matrix, the "layer" string of a node's extras), triangle meshes (positions,
// normals, first uv set, first colour set, 8/16/32-bit indices or none),
// materials (base colour, its texture, emissive colour, blend mode) and their
// pictures (PNG only, decoded by the engine's PNG reader; others are left
// out and their materials drawn untextured). Other primitive modes, skins, morph targets, cameras and
// animations are ignored. A .gltf may name buffers and pictures in files
// beside it (inside `folder`, never above it) or embed them as data: URIs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/ModelData.h"

namespace engine {

class GltfReader {
public:
    struct Limits {
        /// Largest file accepted, in bytes.
        std::size_t maxBytes = 64u << 20;
        /// Most nodes, and most vertices over all meshes.
        std::size_t maxNodes = 10000;
        std::size_t maxVertices = 1000000;
        /// Deepest node tree (a root is depth 1).
        int maxDepth = 64;
        /// Largest picture side, in pixels (checked before decoding).
        int maxImageSide = 4096;
    };

    struct Result {
        /// Empty when the file was refused.
        std::optional<ModelData> model;
        /// Why it was refused ("truncated ...", "accessor 3 ..."), else empty.
        std::string error;
    };

    /// `binary`: the bytes are a .glb container, else .gltf JSON text.
    /// `folder`: where a .gltf's external files may be read (empty: none).
    static Result Read(std::span<const std::uint8_t> bytes, bool binary, const std::filesystem::path& folder,
                       const Limits& limits);
    static Result Read(std::span<const std::uint8_t> bytes, bool binary, const std::filesystem::path& folder) {
        return Read(bytes, binary, folder, Limits{});
    }
};

} // namespace engine
