/*
 * Turns a Model into the bytes of a .glb file, in memory. EncodeGlb walks the nodes once; for each
 * primitive the Writer appends vertex and index data to one growing buffer and hands back accessor
 * numbers for the JSON to refer to. Finish moves the collected lists into the document, so it must
 * come after the last accessor. The JSON and the buffer are then padded and framed as two chunks
 * behind a header.
 */
#include "app/tools/modelgen/GlbWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace modelgen {
namespace {
using json = nlohmann::json;
using engine::Vector3;

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A; // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;  // "BIN\0"
constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// The sRGB decoding curve: a straight line near black, a power above it. For example 0.5 becomes
// about 0.214.
float Linear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

class Writer {
public:
    json Accessor(const std::vector<Vector3>& values, bool bounds) {
        std::vector<float> flat;
        // Starting from the opposite extremes lets the first vertex set both bounds.
        Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const Vector3& v : values) {
            // The mirror suits normals as well as positions. Bounds are taken after it, so they
            // match the stored data: X from 1 to 3 is written as -3 to -1.
            const Vector3 out{-v.x, v.y, v.z};
            flat.insert(flat.end(), {out.x, out.y, out.z});
            lo = glm::min(lo, out);
            hi = glm::max(hi, out);
        }
        json accessor = {{"bufferView", View(flat.data(), flat.size() * sizeof(float), kArrayBuffer)},
                         {"componentType", kFloat},
                         {"count", values.size()},
                         {"type", "VEC3"}};
        if (bounds) {
            accessor["min"] = {lo.x, lo.y, lo.z};
            accessor["max"] = {hi.x, hi.y, hi.z};
        }
        return Add(std::move(accessor));
    }

    json Indices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
        std::vector<std::uint32_t> turned = indices;
        // Mirroring X reverses the winding, so (0, 1, 2) is written as (0, 2, 1) to keep fronts in
        // front.
        for (std::size_t t = 0; t + 2 < turned.size(); t += 3) std::swap(turned[t + 1], turned[t + 2]);
        json accessor = {{"count", turned.size()}, {"type", "SCALAR"}};
        // 65535 vertices need indices up to 65534 only, which keeps 65535 out of the 16-bit data;
        // glTF reserves that value. One vertex more switches to 32 bits.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> small(turned.begin(), turned.end());
            accessor["bufferView"] = View(small.data(), small.size() * 2, kElementArrayBuffer);
            accessor["componentType"] = kUnsignedShort;
        } else {
            accessor["bufferView"] = View(turned.data(), turned.size() * 4, kElementArrayBuffer);
            accessor["componentType"] = kUnsignedInt;
        }
        return Add(std::move(accessor));
    }

    json Finish(json gltf) {
        // glTF forbids empty lists: a model of markers only has no buffer.
        if (accessors_.empty()) return gltf;
        gltf["accessors"] = std::move(accessors_);
        gltf["bufferViews"] = std::move(views_);
        // This is the length before EncodeGlb pads the chunk; glTF lets the chunk be up to three
        // bytes longer than its buffer.
        gltf["buffers"] = json::array({{{"byteLength", bin_.size()}}});
        return gltf;
    }

    // Still complete after Finish, which moves only the JSON lists.
    const std::vector<std::uint8_t>& bin() const { return bin_; }

private:
    // Each view starts on a multiple of four, as float and 32-bit data need. Three 16-bit indices
    // take 6 bytes, so the next view starts 8 bytes after them; the padding is not counted in
    // byteLength.
    std::size_t View(const void* data, std::size_t bytes, int target) {
        while (bin_.size() % 4 != 0) bin_.push_back(0);
        views_.push_back({{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes}, {"target", target}});
        const auto* p = static_cast<const std::uint8_t*>(data);
        bin_.insert(bin_.end(), p, p + bytes);
        return views_.size() - 1;
    }

    std::size_t Add(json accessor) {
        accessors_.push_back(std::move(accessor));
        return accessors_.size() - 1;
    }

    json accessors_ = json::array();
    json views_ = json::array();
    std::vector<std::uint8_t> bin_;
};

json Material(const ModelMaterial& m) {
    const json linear = {Linear(m.rgb[0]), Linear(m.rgb[1]), Linear(m.rgb[2])};
    json out = {{"name", m.name},
                {"pbrMetallicRoughness",
                 {{"baseColorFactor", {linear[0], linear[1], linear[2], 1.0f}}, {"metallicFactor", 0.0f}, {"roughnessFactor", 0.9f}}}};
    if (m.glow) out["emissiveFactor"] = linear;
    return out;
}

json Node(const ModelNode& node) {
    json out = {{"name", node.name}};
    // Zero translation and identity rotation are glTF's defaults, so both can be left out.
    if (node.position != Vector3(0)) out["translation"] = {-node.position.x, node.position.y, node.position.z};
    const engine::Quaternion q = glm::normalize(node.rotation);
    // Mirroring across X keeps x and w and negates y and z, so a 90 degree turn about Y becomes
    // -90. glTF stores w last, while the engine's constructor takes it first.
    if (q != engine::Quaternion(1, 0, 0, 0)) out["rotation"] = {q.x, -q.y, -q.z, q.w};
    if (!node.extras.is_null()) out["extras"] = node.extras;
    return out;
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first whatever the machine's own order, as the format asks: the magic number
    // comes out as the bytes of "glTF".
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
} // namespace

std::vector<std::uint8_t> EncodeGlb(const Model& model) {
    Writer writer;
    json nodes = json::array(), meshes = json::array(), materials = json::array(), roots = json::array();
    for (const ModelMaterial& m : model.materials) materials.push_back(Material(m));
    // Nodes are written in model order, so a model index is also the glTF index and parent numbers
    // can be used unchanged.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        json out = Node(node);
        if (!node.primitives.empty()) {
            json primitives = json::array();
            for (const ModelPrimitive& p : node.primitives) {
                const Geometry& g = p.geometry;
                // Positions and normals must be equally long, so Smooth or Flat has to have run on
                // the geometry.
                primitives.push_back({{"attributes", {{"POSITION", writer.Accessor(g.positions, true)},
                                                      {"NORMAL", writer.Accessor(g.normals, false)}}},
                                      {"indices", writer.Indices(g.indices, g.positions.size())},
                                      {"material", p.material}});
            }
            // Read before the push, so it is the index the new mesh is about to get.
            out["mesh"] = meshes.size();
            meshes.push_back({{"name", node.name}, {"primitives", std::move(primitives)}});
        }
        nodes.push_back(std::move(out));
        if (node.parent < 0) {
            roots.push_back(i);
        } else {
            // The parent must already be in the list, which the parents-first order of Model
            // ensures. The first push creates the "children" list, so leaves have none.
            nodes[static_cast<std::size_t>(node.parent)]["children"].push_back(i);
        }
    }
    json gltf = {{"asset", {{"version", "2.0"}, {"generator", "wm_modelgen"}}},
                 {"scene", 0},
                 {"scenes", json::array({{{"nodes", roots}}})},
                 {"nodes", std::move(nodes)}};
    if (!materials.empty()) gltf["materials"] = std::move(materials);
    if (!meshes.empty()) gltf["meshes"] = std::move(meshes);
    gltf = writer.Finish(std::move(gltf));

    // Object keys come out sorted, so equal models give equal text. Chunk lengths must be
    // multiples of four; spaces pad the text without changing the JSON.
    std::string text = gltf.dump();
    while (text.size() % 4 != 0) text.push_back(' ');
    std::vector<std::uint8_t> bin = writer.bin();
    while (bin.size() % 4 != 0) bin.push_back(0);
    std::vector<std::uint8_t> out;
    Append32(out, kGlbMagic);
    Append32(out, 2);
    // The file header takes 12 bytes and each chunk header 8: 100 bytes of text and 36 of data
    // give 164.
    Append32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    Append32(out, static_cast<std::uint32_t>(text.size()));
    Append32(out, kJsonChunk);
    out.insert(out.end(), text.begin(), text.end());
    Append32(out, static_cast<std::uint32_t>(bin.size()));
    Append32(out, kBinChunk);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

} // namespace modelgen
