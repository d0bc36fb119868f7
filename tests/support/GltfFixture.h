#pragma once
// GltfFixture: small glTF files made in the test, so loader tests know every
// number in them. Edit `gltf` (the JSON) before calling Text() or Glb().
//
// The default model: a root "Body" at (1, 2, 3) with a one-triangle mesh
// (corners (0,0,0), (1,0,0), (0,1,0), normals +Z, indices 0 1 2) in the
// material "Coat" (base colour linear 0.5 grey), and its child "Head" turned
// 90 degrees about +Y in glTF's axes, marked for the "onlyNight" layer.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::testing {

class GltfFixture {
public:
    nlohmann::json gltf;
    /// The binary buffer: 3 positions, 3 normals (floats), 3 indices (uint16) and 2 bytes of padding.
    std::vector<std::uint8_t> bin;

    GltfFixture() {
        const float floats[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const std::uint16_t indices[] = {0, 1, 2, 0};
        bin.resize(sizeof floats + sizeof indices);
        std::memcpy(bin.data(), floats, sizeof floats);
        std::memcpy(bin.data() + sizeof floats, indices, sizeof indices);
        const double half = 0.7071067811865476;
        gltf = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes",
             {{{"name", "Body"}, {"translation", {1, 2, 3}}, {"mesh", 0}, {"children", {1}}},
              {{"name", "Head"}, {"rotation", {0, half, 0, half}}, {"extras", {{"layer", "onlyNight"}}}}}},
            {"meshes",
             {{{"name", "BodyMesh"},
               {"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
            {"materials",
             {{{"name", "Coat"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.5, 0.5, 1.0}}}}}}},
            {"accessors",
             {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
               {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
              {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
              {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
            {"buffers", {{{"byteLength", 80}}}}};
    }

    /// A .gltf text with the buffer embedded as a data: URI.
    std::string Text() const {
        nlohmann::json copy = gltf;
        copy["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(bin);
        return copy.dump();
    }

    /// A .glb container of the JSON and the buffer.
    std::vector<std::uint8_t> Glb() const {
        std::string text = gltf.dump();
        while (text.size() % 4 != 0) text.push_back(' ');
        std::vector<std::uint8_t> out;
        Put(out, 0x46546C67);
        Put(out, 2);
        Put(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        Put(out, static_cast<std::uint32_t>(text.size()));
        Put(out, 0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        Put(out, static_cast<std::uint32_t>(bin.size()));
        Put(out, 0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

    static std::string Base64(const std::vector<std::uint8_t>& bytes) {
        static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
            if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
            if (i + 2 < bytes.size()) n |= bytes[i + 2];
            out += kDigits[(n >> 18) & 63];
            out += kDigits[(n >> 12) & 63];
            out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
        }
        return out;
    }

    /// Gives the material a base-colour texture of the PNG file `png`.
    void AddTexture(const std::vector<std::uint8_t>& png) {
        gltf["images"] = {{{"uri", "data:image/png;base64," + Base64(png)}}};
        gltf["textures"] = {{{"source", 0}}};
        gltf["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    }

private:
    static void Put(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

} // namespace engine::testing
