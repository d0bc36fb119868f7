/*
 * Keeps a mesh's vertex streams and index lists in main memory and copies them to the device when
 * needed. Changes to streams or triangles end in Touch, which raises version_; Bind compares that
 * with uploadedVersion_ and calls Upload when they differ. Index lists pass ValidIndices against
 * the current vertices before they are stored, so vertices have to be set first. Upload joins the
 * sub-meshes into one index buffer, and SubMeshRange finds a sub-mesh in it by the same order.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Gives GetTriangles something to refer to when the sub-mesh is out of range, since it returns a
// reference.
const std::vector<std::uint32_t> kNoTriangles;

// The result may refer to the fallback itself, so a temporary fallback lasts only for the calling
// expression; callers that pass one copy the result.
template <class T> const T& Or(const std::vector<T>& values, std::size_t i, const T& fallback) {
    return i < values.size() ? values[i] : fallback;
}
} // namespace

Mesh::~Mesh() {
    if (DeviceId id = deviceMesh_.Release()) RenderDevice::active().DestroyMesh(id);
}

// The version counters and the device handle are left to their initial values, so the copy creates
// and fills its own device mesh at its first Bind.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices_(other.vertices_), normals_(other.normals_), tangents_(other.tangents_),
      uv_(other.uv_), uv2_(other.uv2_), colors_(other.colors_), subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

// Leaves the bounds as they were; RecalculateBounds or setBounds has to follow if the extent
// changed.
void Mesh::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    Touch();
}
void Mesh::setNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::setTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    Touch();
}
void Mesh::setUv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::setUv2(std::vector<Vector2> uv2) {
    uv2_ = std::move(uv2);
    Touch();
}
void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::setSubMeshCount(int count) {
    // A count of 0 or less becomes 1, so that sub-mesh 0 exists.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    Touch();
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    AppendTriangles(all);
    return all;
}

// The order here is the layout of the device index buffer; SubMeshRange adds up sizes in the same
// order, so the two must change together.
void Mesh::AppendTriangles(std::vector<std::uint32_t>& out) const {
    for (const auto& indices : subMeshes_) out.insert(out.end(), indices.begin(), indices.end());
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices) {
    // A refused list leaves the earlier triangles and the version untouched.
    if (!ValidIndices(indices)) return;
    subMeshes_.assign(1, std::move(indices));
    Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh > subMeshCount()) {
        Log::Error("Mesh::SetTriangles: sub-mesh " + std::to_string(subMesh) + " out of range (" +
                   std::to_string(subMeshCount()) + " sub-meshes) in mesh '" + name + "'");
        return false;
    }
    if (!ValidIndices(indices)) return false;
    // Done after the checks, so a refused list does not leave an empty sub-mesh behind. With 2
    // sub-meshes, index 2 adds a third and index 3 is refused above.
    if (subMesh == subMeshCount()) subMeshes_.emplace_back();
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Touch();
    return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// An empty list passes. With 4 vertices, index 3 is accepted and 4 is refused; the message names
// the first bad index.
bool Mesh::ValidIndices(std::span<const std::uint32_t> indices) const {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh: " + std::to_string(indices.size()) + " triangle indices is not a multiple of 3 in mesh '" +
                   name + "'");
        return false;
    }
    auto bad = std::find_if(indices.begin(), indices.end(),
                            [&](std::uint32_t i) { return i >= vertices_.size(); });
    if (bad != indices.end()) {
        Log::Error("Mesh: triangle index " + std::to_string(*bad) + " is out of bounds (" +
                   std::to_string(vertices_.size()) + " vertices) in mesh '" + name + "'");
        return false;
    }
    return true;
}

void Mesh::RecalculateNormals() {
    // One sum per vertex for the whole mesh, so triangles of different sub-meshes that share a
    // vertex are smoothed together.
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            // Unnormalised: its length is twice the area, which weights the sum.
            Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) {
        float length = glm::length(n);
        // Unused vertices, and those whose faces have no area or cancel out, get the up vector
        // instead of a division by zero.
        n = length > 1e-12f ? n / length : Vector3(0, 1, 0);
    }
    normals_ = std::move(sums);
    Touch();
}

// Reads the normals, so they have to be up to date before this runs; missing ones count as up.
void Mesh::RecalculateTangents() {
    std::vector<Vector3> tan(vertices_.size(), Vector3(0.0f)), bitan(vertices_.size(), Vector3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
            Vector3 e1 = vertices_[i[1]] - vertices_[i[0]], e2 = vertices_[i[2]] - vertices_[i[0]];
            Vector2 zero(0.0f);
            Vector2 d1 = Or(uv_, i[1], zero) - Or(uv_, i[0], zero), d2 = Or(uv_, i[2], zero) - Or(uv_, i[0], zero);
            // Solves e1 = d1.x * s + d1.y * u and e2 = d2.x * s + d2.y * u for the directions in
            // which the uv axes run. With d1 = (1, 0) and d2 = (0, 1), det is 1, s is e1 and u is
            // e2.
            float det = d1.x * d2.y - d2.x * d1.y;
            // Triangles without area in uv space, including those with no uv at all, have no such
            // directions and add nothing.
            if (std::abs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            Vector3 s = (e1 * d2.y - e2 * d1.y) * r, u = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t v : i) {
                tan[v] += s;
                bitan[v] += u;
            }
        }
    }
    tangents_.resize(vertices_.size());
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
        Vector3 n = Or(normals_, v, Vector3(0, 1, 0));
        // Removes the part along the normal, so the tangent lies in the surface: n = (0, 1, 0) and
        // a sum of (1, 1, 0) give (1, 0, 0).
        Vector3 t = tan[v] - n * glm::dot(n, tan[v]);
        float length = glm::length(t);
        t = length > 1e-12f ? t / length : Vector3(1, 0, 0);
        // Mirrored uv turn the bitangent against cross(n, t); w keeps that sign.
        float w = glm::dot(glm::cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        tangents_[v] = Vector4(t, w);
    }
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex rather than from zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Centre and half size: x from -1 to 3 gives centre 1 and half size 2. There is no Touch, as
    // bounds are not part of the upload.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    Touch();
}

DeviceId Mesh::Bind(RenderDevice& device) {
    DeviceId id = deviceMesh_.On(device);
    if (!id) {
        id = device.CreateMesh();
        deviceMesh_.Set(device, id);
        // Versions start at 1 and grow, so 0 forces an upload to the new device mesh even if the
        // data did not change.
        uploadedVersion_ = 0;
    }
    if (uploadedVersion_ != version_) Upload(device, id);
    return id;
}

// Sub-meshes of 6, 3 and 12 indices put sub-mesh 2 at {9, 12}. An index out of range gives a count
// of 0.
std::pair<std::uint32_t, std::uint32_t> Mesh::SubMeshRange(int subMesh) const {
    std::uint32_t first = 0;
    for (int s = 0; s < subMesh && s < subMeshCount(); ++s) {
        first += static_cast<std::uint32_t>(subMeshes_[static_cast<std::size_t>(s)].size());
    }
    return {first, static_cast<std::uint32_t>(GetTriangles(subMesh).size())};
}

void Mesh::SwapStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                       std::vector<std::uint32_t>& indices) {
    vertices_.swap(vertices);
    uv_.swap(uv);
    colors_.swap(colors);
    normals_.clear();
    tangents_.clear();
    uv2_.clear();
    subMeshes_.resize(1);
    // Has to come after the vertex swap, because the indices are checked against the new vertices.
    // Refused indices stay in the caller's list.
    if (ValidIndices(indices)) subMeshes_[0].swap(indices);
    else subMeshes_[0].clear();
    Touch();
}

void Mesh::Upload(RenderDevice& device, DeviceId id) {
    // Scratch lists shared by every upload (drawing runs on the main thread
    // only): a mesh changed every frame uploads without allocating.
    static std::vector<DeviceVertex> vertices;
    static std::vector<std::uint32_t> indices;
    // One default vertex when empty, so every index below stays valid.
    vertices.resize(std::max<std::size_t>(vertices_.size(), 1));
    const DeviceVertex defaults;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        DeviceVertex& v = vertices[i];
        v.position = Or(vertices_, i, defaults.position);
        v.normal = Or(normals_, i, defaults.normal);
        v.tangent = Or(tangents_, i, defaults.tangent);
        v.uv = Or(uv_, i, defaults.uv);
        v.uv2 = Or(uv2_, i, defaults.uv2);
        v.color = Or(colors_, i, defaults.color);
    }
    // Indices were checked when set, but vertices may have shrunk since.
    indices.clear();
    AppendTriangles(indices);
    for (std::uint32_t& index : indices) {
        // Replaced rather than removed, so the buffer keeps the positions and counts that
        // SubMeshRange reports.
        if (index >= vertices.size()) index = 0;
    }
    device.UploadMesh(id, vertices, indices);
    uploadedVersion_ = version_;
}

} // namespace engine
