/*
 * Turns the bytes of a glTF model into ModelData in two stages: tinygltf parses the container or
 * JSON, calling back into the file and picture functions here, then Convert walks the parsed model
 * and builds the engine's records. Trouble found while converting is thrown from whatever depth it
 * occurs and becomes the error text in Read, while an unusable picture only leaves an empty image.
 * AccessorSpan makes the bounds checks that ComponentAt and IndexAt rely on, so a span must come
 * from it. TreeReader adds nodes depth first and reads a mesh when a node first uses it. X is
 * mirrored throughout, so positions, normals, winding and rotations have to change together.
 */
#include "engine/assets/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include <tiny_gltf.h>

#include "engine/platform/Png.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A refusal: caught once in Read and turned into the result's error.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a switch in a function that returns a value, as in ComponentAt and
// IndexAt.
[[noreturn]] void Refuse(const std::string& what) { throw Refused(what); }

// External files of a .gltf: only inside the model's own folder. tinygltf
// joins that folder and the URI; the joined path is checked here.
bool Inside(const std::string& path, const fs::path& folder) {
    // With no folder given, external files are refused altogether.
    if (folder.empty()) return false;
    // Normalizing resolves "." and ".." in the text before comparing. With the folder "models/a",
    // "models/a/tex/../b.bin" becomes "b.bin" relative to it and passes, while "models/a/../b.bin"
    // becomes "../b.bin" and does not.
    const fs::path normal = fs::path(path).lexically_normal();
    const fs::path relative = normal.lexically_relative(folder.lexically_normal());
    // The relative path is empty when none exists, such as between an absolute and a relative
    // path, and that test must come before begin() is dereferenced. In a normalized path ".." can
    // only stand at the front, so looking at the first part is enough.
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

// Handed to the file callbacks through tinygltf's untyped user pointer; it lives in Read for the
// length of the parse.
struct FileAccess {
    fs::path folder;
    std::size_t maxBytes;
};

bool FileExists(const std::string& path, void* user) {
    const auto& access = *static_cast<FileAccess*>(user);
    std::error_code ec;
    // The error_code form makes a failed lookup return false instead of throwing through the
    // parser. Inside goes first, so a path outside the folder is not looked up on disk.
    return Inside(path, access.folder) && fs::is_regular_file(path, ec);
}

// Leaves the path as it is, with no home directory or variable expansion, so the path that Inside
// judges is the one that gets opened.
std::string ExpandPath(const std::string& path, void*) { return path; }

bool ReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto& access = *static_cast<FileAccess*>(user);
    std::error_code ec;
    // The order matters: ec is only meaningful after file_size has run. On failure file_size also
    // returns the largest possible value, which is over the limit anyway.
    if (!Inside(path, access.folder) || fs::file_size(path, ec) > access.maxBytes || ec) {
        if (err) *err += "refused external file '" + path + "'";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// A PNG's size from its header (IHDR), before anything is decoded.
bool PngSide(const unsigned char* bytes, int size, std::uint32_t& width, std::uint32_t& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then width and
    // height (4 each). The last byte read below is bytes[23].
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    // PNG numbers are big-endian: the bytes 0, 0, 4, 0 give 4 << 8 = 1024. Widening each byte
    // before the shift keeps a high first byte out of an int's sign bit.
    width = (std::uint32_t{bytes[16]} << 24) | (std::uint32_t{bytes[17]} << 16) | (std::uint32_t{bytes[18]} << 8) | bytes[19];
    height = (std::uint32_t{bytes[20]} << 24) | (std::uint32_t{bytes[21]} << 16) | (std::uint32_t{bytes[22]} << 8) | bytes[23];
    return true;
}

// Pictures are decoded by the engine's PNG reader, after their size is
// checked against the limits; anything else (JPEG, too large, damaged) is
// left empty with a warning, and its material is drawn untextured.
bool LoadImage(tinygltf::Image* image, const int index, std::string*, std::string* warn, int, int,
               const unsigned char* bytes, int size, void* user) {
    const auto& limits = *static_cast<const GltfReader::Limits*>(user);
    std::uint32_t width = 0, height = 0;
    const std::string name = "picture " + std::to_string(index);
    if (!PngSide(bytes, size, width, height)) {
        if (warn) *warn += name + " is not a PNG; drawn untextured\n";
        // Returning true is deliberate: false would make tinygltf fail the whole model because of
        // one picture.
        return true;
    }
    // Compared as unsigned, so a header claiming 3000000000 pixels stays large instead of turning
    // negative and passing.
    if (width > static_cast<std::uint32_t>(limits.maxImageSide) || height > static_cast<std::uint32_t>(limits.maxImageSide)) {
        if (warn) *warn += name + " is larger than " + std::to_string(limits.maxImageSide) + " pixels; drawn untextured\n";
        return true;
    }
    std::optional<PngImage> png = Png::Decode({bytes, static_cast<std::size_t>(size)});
    if (!png) {
        if (warn) *warn += name + " cannot be decoded; drawn untextured\n";
        return true;
    }
    image->width = png->width;
    image->height = png->height;
    // These fields describe the decoded layout, four bytes per pixel. ReadImage checks the byte
    // count against them and drops the picture if they disagree.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(png->pixels);
    return true;
}

// glTF colours are linear; the engine draws authored (sRGB-encoded) ones.
float Encoded(double linear) {
    // Factors above 1 are cut off: 2.0 is drawn the same as 1.0.
    const double c = std::clamp(linear, 0.0, 1.0);
    // The sRGB curve: a straight line near black, a power above it. Linear 0.002 gives about
    // 0.026, and 0.5 gives about 0.735.
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Alpha is coverage, not light, so it is passed on without encoding.
Color Encoded(const Color& linear) { return {Encoded(linear.r), Encoded(linear.g), Encoded(linear.b), linear.a}; }

// --- Accessors: every read is bounds-checked against its view and buffer. ---

struct Span {
    // Points into the model's buffer without owning it, so the model must outlive the span. Null
    // when count is 0.
    const unsigned char* data = nullptr;
    // Bytes from the start of one element to the start of the next; larger than an element when
    // attributes are interleaved.
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
};

// Returns 0 for a type it does not know, which AccessorSpan turns into a refusal.
std::size_t ComponentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// Matrix types fall to 0 as well, so accessors holding them are refused.
int ComponentsOf(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;
    }
}

Span AccessorSpan(const tinygltf::Model& model, int index) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) Refuse(name + " does not exist");
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) Refuse(name + " is sparse (not supported)");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        Refuse(name + " has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        Refuse(name + "'s view has no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    Span span;
    span.componentType = accessor.componentType;
    span.components = ComponentsOf(accessor.type);
    span.normalized = accessor.normalized;
    span.count = accessor.count;
    // The product is 0 if either the component type or the shape is unknown, so one test covers
    // both.
    const std::size_t element = ComponentBytes(accessor.componentType) * static_cast<std::size_t>(span.components);
    if (element == 0) Refuse(name + " has an unsupported type");
    // A stride of 0 means tightly packed: float VEC3 elements then lie 12 bytes apart.
    span.stride = view.byteStride != 0 ? view.byteStride : element;
    if (span.stride < element) Refuse(name + "'s stride is smaller than its elements");
    // The length is compared with what remains after the offset, because adding the two could
    // wrap. The first test keeps the subtraction from going below zero.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        Refuse(name + "'s view runs past its buffer (truncated file?)");
    // Returns early because count - 1 would wrap below. The data pointer stays null, and loops
    // over count elements never touch it.
    if (span.count == 0) return span;
    // One past the last byte used. The final element needs no padding after it: offset 12, stride
    // 32 and three 12-byte elements give 12 + 64 + 12 = 88.
    const std::size_t last = accessor.byteOffset + span.stride * (span.count - 1) + element;
    // Bounding count by the view's length first means stride * (count - 1) cannot have wrapped
    // when last is trusted. The final test catches a byteOffset so large that the sum wrapped.
    if (span.count > view.byteLength / span.stride + 1 || last > view.byteLength || last < accessor.byteOffset)
        Refuse(name + " runs past its view (truncated file?)");
    span.data = buffer.data() + view.byteOffset + accessor.byteOffset;
    return span;
}

float ComponentAt(const Span& span, std::size_t element, int component) {
    // Needs element < count and component < components; neither is checked here. Wider values are
    // copied out with memcpy because the address may not be aligned for their type.
    const unsigned char* p = span.data + element * span.stride + ComponentBytes(span.componentType) * component;
    switch (span.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Normalized integers map their full range to 0..1, so 51 becomes 0.2; others keep their plain
    // value.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return span.normalized ? *p / 255.0f : *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return span.normalized ? v / 65535.0f : v;
    }
    // Signed and 32-bit integer types get through AccessorSpan, which knows their size, and are
    // turned away here.
    default: Refuse("unsupported component type " + std::to_string(span.componentType));
    }
}

// The accessor's elements as floats, `components` each (3 or 4 for colours).
std::vector<float> Floats(const tinygltf::Model& model, int index, std::initializer_list<int> components,
                          std::size_t count, const char* what) {
    const Span span = AccessorSpan(model, index);
    if (std::find(components.begin(), components.end(), span.components) == components.end())
        Refuse(std::string(what) + " has the wrong number of components");
    // Equal counts are what let ModelPrimitive promise one normal, uv or colour per position.
    if (span.count != count) Refuse(std::string(what) + " count differs from the positions");
    std::vector<float> out;
    out.reserve(span.count * static_cast<std::size_t>(span.components));
    for (std::size_t e = 0; e < span.count; ++e) {
        for (int c = 0; c < span.components; ++c) out.push_back(ComponentAt(span, e, c));
    }
    return out;
}

// Reads the first component only, so Indices makes sure the accessor is scalar before calling it.
std::uint32_t IndexAt(const Span& span, std::size_t element) {
    const unsigned char* p = span.data + element * span.stride;
    switch (span.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default: Refuse("indices must be unsigned integers");
    }
}

// Triangles in the engine's winding: glTF fronts run counter-clockwise, and
// mirroring X keeps that on screen, so every triangle's last two corners swap.
std::vector<std::uint32_t> Indices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                   std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    // Without an index accessor the vertices are used in order, 0, 1, 2 and so on, each three
    // making a triangle.
    if (primitive.indices < 0) {
        indices.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i) indices[i] = static_cast<std::uint32_t>(i);
    } else {
        const Span span = AccessorSpan(model, primitive.indices);
        if (span.components != 1) Refuse("indices must be scalars");
        indices.reserve(span.count);
        for (std::size_t e = 0; e < span.count; ++e) indices.push_back(IndexAt(span, e));
    }
    if (indices.size() % 3 != 0) Refuse("a triangle list's index count is not a multiple of 3");
    // Checked against the vertex count here, so users of the mesh can index positions directly.
    for (std::uint32_t index : indices) {
        if (index >= vertexCount) Refuse("a triangle index is past the vertices");
    }
    // For example 0, 1, 2 becomes 0, 2, 1. The first corner stays in place.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    return indices;
}

// glTF is right-handed: the engine's X is glTF's -X.
Vector3 Mirrored(float x, float y, float z) { return {-x, y, z}; }

// Regroups a flat list by threes, mirroring each one: 1, 2, 3 becomes (-1, 2, 3). Positions and
// normals both go through here, which keeps them consistent.
std::vector<Vector3> Vectors(const std::vector<float>& values) {
    std::vector<Vector3> out;
    out.reserve(values.size() / 3);
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) out.push_back(Mirrored(values[i], values[i + 1], values[i + 2]));
    return out;
}

// A missing attribute gives -1, which callers test for before asking for the accessor.
int AttributeOf(const tinygltf::Primitive& primitive, const char* name) {
    auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

ModelPrimitive ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive) {
    ModelPrimitive out;
    // Positions are the one required attribute, and their count sets the length the others must
    // match.
    const int position = AttributeOf(primitive, "POSITION");
    if (position < 0) Refuse("a primitive has no positions");
    const Span positions = AccessorSpan(model, position);
    // Floats would also accept unsigned bytes and shorts, so the stricter rule for positions has
    // to be applied here.
    if (positions.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) Refuse("positions must be floats");
    const std::size_t count = positions.count;
    out.positions = Vectors(Floats(model, position, {3}, count, "POSITION"));
    if (const int normal = AttributeOf(primitive, "NORMAL"); normal >= 0)
        out.normals = Vectors(Floats(model, normal, {3}, count, "NORMAL"));
    if (const int uv = AttributeOf(primitive, "TEXCOORD_0"); uv >= 0) {
        const std::vector<float> values = Floats(model, uv, {2}, count, "TEXCOORD_0");
        // glTF's v runs down from the picture's top; the engine's runs up.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) out.uv.push_back({values[i], 1.0f - values[i + 1]});
    }
    if (const int color = AttributeOf(primitive, "COLOR_0"); color >= 0) {
        // Floats returns a flat list that does not tell three components from four, so the step is
        // fetched separately. Any other number is refused by Floats before the loop runs.
        const int components = AccessorSpan(model, color).components;
        const std::vector<float> values = Floats(model, color, {3, 4}, count, "COLOR_0");
        for (std::size_t i = 0; i + components - 1 < values.size(); i += components) {
            // Three-component colours get an alpha of 1, fully opaque.
            out.colors.push_back(Encoded(Color{values[i], values[i + 1], values[i + 2], components == 4 ? values[i + 3] : 1.0f}));
        }
    }
    out.indices = Indices(model, primitive, count);
    out.material = primitive.material;
    // -1 is allowed and means the default material. Convert copies materials one for one and in
    // order, so an index valid in the glTF model is valid in ModelData too.
    if (out.material < -1 || out.material >= static_cast<int>(model.materials.size()))
        Refuse("a primitive names a missing material");
    return out;
}

ModelMesh ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, std::size_t& vertices,
                   const GltfReader::Limits& limits) {
    ModelMesh out;
    out.name = mesh.name;
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        // tinygltf leaves the mode at -1 when the file gives none, and glTF's default is
        // triangles. Other modes are skipped, so a mesh can end up with fewer primitives, or none.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
        out.primitives.push_back(ReadPrimitive(model, primitive));
        // The caller owns this total and keeps it across meshes, so many small meshes reach the
        // limit just as one big one does.
        vertices += out.primitives.back().positions.size();
        if (vertices > limits.maxVertices) Refuse("more than " + std::to_string(limits.maxVertices) + " vertices");
    }
    return out;
}

Color ColorOf(const std::vector<double>& values, float alpha) {
    // Too few values give black, which for the emissive colour means no glow.
    if (values.size() < 3) return {0, 0, 0, alpha};
    return {Encoded(values[0]), Encoded(values[1]), Encoded(values[2]),
            values.size() > 3 ? static_cast<float>(values[3]) : alpha};
}

ModelMaterial ReadMaterial(const tinygltf::Model& model, const tinygltf::Material& material) {
    ModelMaterial out;
    out.name = material.name;
    out.baseColor = ColorOf(material.pbrMetallicRoughness.baseColorFactor, 1.0f);
    out.emissive = ColorOf(material.emissiveFactor, 1.0f);
    // Only BLEND counts as transparent; MASK materials are treated as opaque.
    out.transparent = material.alphaMode == "BLEND";
    const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
    // A bad texture or image index does not refuse the model; the material just keeps
    // baseColorImage at -1.
    if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size()) {
        const int source = model.textures[static_cast<std::size_t>(texture)].source;
        if (source >= 0 && static_cast<std::size_t>(source) < model.images.size()) out.baseColorImage = source;
    }
    return out;
}

// Pictures as LoadImage left them (8-bit RGBA, rows bottom-up); one it
// could not decode stays empty.
ModelImage ReadImage(const tinygltf::Image& image) {
    ModelImage out;
    out.name = image.name;
    // The exact size test is what keeps the copying loop below within the pixel data.
    const bool usable = image.bits == 8 && (image.component == 3 || image.component == 4) && image.width > 0 &&
                        image.height > 0 &&
                        image.image.size() == static_cast<std::size_t>(image.width) * image.height * image.component;
    // The empty record still takes its place in the list, so the image indices stored in materials
    // do not shift.
    if (!usable) return out;
    out.width = image.width;
    out.height = image.height;
    out.rgba.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
    for (std::size_t i = 0; i < image.image.size(); i += static_cast<std::size_t>(image.component)) {
        out.rgba.insert(out.rgba.end(), image.image.begin() + static_cast<std::ptrdiff_t>(i),
                        image.image.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        // Three-component pixels are filled up to RGBA: 10, 20, 30 becomes 10, 20, 30, 255.
        out.rgba.push_back(image.component == 4 ? image.image[i + 3] : 255);
    }
    return out;
}

Vector3 Vec3Of(const std::vector<double>& v, Vector3 fallback) {
    return v.size() == 3 ? Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]))
                         : fallback;
}

// glTF's local transform in the engine's coordinates: X mirrored, so a
// rotation's axis keeps X and flips Y and Z.
void ReadTransform(const tinygltf::Node& node, ModelNode& out) {
    // The identity transform, kept for whatever parts the node leaves out.
    Vector3 t{0, 0, 0}, s{1, 1, 1};
    Quaternion r{1, 0, 0, 0};
    if (node.matrix.size() == 16) {
        Matrix4 m;
        // glTF stores matrices column by column and glm indexes them as [column][row], so value 13
        // lands in m[3][1], the y translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        t = Vector3(m[3]);
        // Each axis column's length is the scale along that axis: a second column of (0, 2, 0)
        // gives a y scale of 2.
        s = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
        // A zero-length column cannot be divided out, so the rotation then stays at identity.
        if (s.x > 0 && s.y > 0 && s.z > 0) {
            r = glm::quat_cast(glm::mat3(Vector3(m[0]) / s.x, Vector3(m[1]) / s.y, Vector3(m[2]) / s.z));
        }
    } else {
        t = Vec3Of(node.translation, t);
        s = Vec3Of(node.scale, s);
        if (node.rotation.size() == 4) {
            // glTF lists a rotation as x, y, z, w, while this constructor takes w first.
            r = Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                           static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        }
    }
    out.position = Mirrored(t.x, t.y, t.z);
    // A quarter turn about Y, with w and y both about 0.707, gets y = -0.707 and so turns the
    // other way, as its mirror image does.
    out.rotation = glm::normalize(Quaternion(r.w, r.x, -r.y, -r.z));
    // Scale needs no change: mirroring X before and after a scale along the axes cancels out.
    out.scale = s;
}

std::string LayerOf(const tinygltf::Node& node) {
    // Has is asked before Get, and a "layer" that is not a string counts as no layer.
    if (!node.extras.IsObject() || !node.extras.Has("layer")) return {};
    const tinygltf::Value& layer = node.extras.Get("layer");
    return layer.IsString() ? layer.Get<std::string>() : std::string();
}

// One instance must serve all roots of a model, because the visited set, the vertex total and the
// mesh table hold for the scene as a whole.
class TreeReader {
public:
    TreeReader(const tinygltf::Model& model, ModelData& out, const GltfReader::Limits& limits)
        : model_(model), out_(out), limits_(limits), meshIndex_(model.meshes.size(), -1) {}

    void Node(int index, int parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size()) Refuse("a scene names a missing node");
        // The set is never cleared between roots, so this stops loops and also a node shared by
        // two parents, which a single parent index could not express.
        if (!visited_.insert(index).second) Refuse("node " + std::to_string(index) + " is used twice (a loop?)");
        // Also bounds this function's own recursion, and with it the stack a file can use.
        if (depth > limits_.maxDepth) Refuse("nodes nested deeper than " + std::to_string(limits_.maxDepth));
        if (out_.nodes.size() >= limits_.maxNodes) Refuse("more than " + std::to_string(limits_.maxNodes) + " nodes");
        const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
        ModelNode record;
        record.name = node.name.empty() ? "Node " + std::to_string(index) : node.name;
        record.parent = parent;
        record.layer = LayerOf(node);
        ReadTransform(node, record);
        record.mesh = MeshOf(node.mesh);
        // Records are numbered in visiting order, not by glTF index: root 5 with child 2 become
        // records 0 and 1, the child's parent being 0.
        const int self = static_cast<int>(out_.nodes.size());
        out_.nodes.push_back(std::move(record));
        // Runs after the record is stored, which is what puts parents ahead of their children.
        for (int child : node.children) Node(child, self, depth + 1);
    }

private:
    // Meshes are read once, however many nodes use them.
    int MeshOf(int index) {
        if (index < 0) return -1;
        if (static_cast<std::size_t>(index) >= model_.meshes.size()) Refuse("a node names a missing mesh");
        // The table has its full size from the constructor, so this reference stays valid while
        // the mesh is read.
        int& mapped = meshIndex_[static_cast<std::size_t>(index)];
        if (mapped < 0) {
            // Output meshes are numbered by first use: if glTF mesh 4 is met first, it becomes
            // mesh 0.
            mapped = static_cast<int>(out_.meshes.size());
            out_.meshes.push_back(ReadMesh(model_, model_.meshes[static_cast<std::size_t>(index)], vertices_, limits_));
        }
        return mapped;
    }

    const tinygltf::Model& model_;
    ModelData& out_;
    const GltfReader::Limits& limits_;
    std::vector<int> meshIndex_;
    std::unordered_set<int> visited_;
    std::size_t vertices_ = 0;
};

std::vector<int> SceneRoots(const tinygltf::Model& model) {
    if (!model.scenes.empty()) {
        // A missing or out-of-range default scene falls back to the first one.
        const int scene = model.defaultScene >= 0 && static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
                              ? model.defaultScene
                              : 0;
        return model.scenes[static_cast<std::size_t>(scene)].nodes;
    }
    // No scene: every node that is nobody's child.
    std::vector<bool> isChild(model.nodes.size(), false);
    for (const tinygltf::Node& node : model.nodes) {
        for (int child : node.children) {
            // Bad child indices are only skipped here; TreeReader refuses them when it reaches the
            // node that names them.
            if (child >= 0 && static_cast<std::size_t>(child) < isChild.size()) isChild[static_cast<std::size_t>(child)] = true;
        }
    }
    std::vector<int> roots;
    for (std::size_t i = 0; i < isChild.size(); ++i) {
        // If node 0 has child 1 and node 2 stands alone, the roots are 0 and 2.
        if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    return roots;
}

ModelData Convert(const tinygltf::Model& model, const GltfReader::Limits& limits) {
    ModelData out;
    // Images and materials are copied whole, used or not, so the file's own indices stay valid for
    // them. Meshes are renumbered instead, through TreeReader.
    for (const tinygltf::Image& image : model.images) out.images.push_back(ReadImage(image));
    for (const tinygltf::Material& material : model.materials) out.materials.push_back(ReadMaterial(model, material));
    TreeReader tree(model, out, limits);
    for (int root : SceneRoots(model)) tree.Node(root, -1, 1);
    return out;
}
} // namespace

GltfReader::Result GltfReader::Read(std::span<const std::uint8_t> bytes, bool binary, const fs::path& folder,
                                    const Limits& limits) {
    // Checked before parsing, so an oversized file costs no more than this comparison.
    if (bytes.size() > limits.maxBytes) {
        return {std::nullopt, "larger than " + std::to_string(limits.maxBytes >> 20) + " MiB"};
    }
    if (bytes.empty()) return {std::nullopt, "the file is empty"};
    FileAccess access{folder, limits.maxBytes};
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks({FileExists, ExpandPath, ReadFile, NoWrite, &access});
    // The cast is there only because the callback takes a plain void pointer; LoadImage turns it
    // back to const and just reads the limits.
    parser.SetImageLoader(LoadImage, const_cast<Limits*>(&limits));
    tinygltf::Model model;
    std::string error, warning;
    try {
        // tinygltf takes the length as an unsigned int; the size check above keeps it in range for
        // limits below 4 GiB.
        const auto length = static_cast<unsigned int>(bytes.size());
        const std::string base = folder.string();
        const bool parsed = binary ? parser.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), length, base)
                                   : parser.LoadASCIIFromString(&model, &error, &warning,
                                                                reinterpret_cast<const char*>(bytes.data()), length, base);
        if (!parsed) return {std::nullopt, error.empty() ? "not a glTF file" : error};
        return {Convert(model, limits), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace engine
