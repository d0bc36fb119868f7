#pragma once
// Mesh: triangles built in code or by the primitive makers — vertices with
// normals, tangents, two uv sets and colours, and one index list per
// sub-mesh (each sub-mesh is drawn with the renderer's material of the same
// index). Shared asset: hold it by std::shared_ptr.
//
// As a resource: Resources::Load<Mesh>("Meshes/Pebble") reads a primitive or
// explicit lists from JSON (MeshFile.h).
//
// Usual order: setVertices -> setUv / setColors ... -> setTriangles (or
// SetTriangles per sub-mesh) -> RecalculateNormals -> RecalculateBounds.
// Changes are sent to the device the next time the mesh is drawn.
//
// Winding: a triangle's front face is the side from which its vertices run
// clockwise on screen; RecalculateNormals makes normals point out of the
// front (normal = cross(b - a, c - a)). Attribute lists shorter than the
// vertex list are filled with defaults when drawn (normal up, white colour,
// zero uv).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/DeviceHandle.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    /// A deep copy (the device buffers are not shared).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void setNormals(std::vector<Vector3> normals);
    /// xyz the tangent, w the bitangent sign (+1 or -1).
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void setTangents(std::vector<Vector4> tangents);
    const std::vector<Vector2>& uv() const { return uv_; }
    void setUv(std::vector<Vector2> uv);
    const std::vector<Vector2>& uv2() const { return uv2_; }
    void setUv2(std::vector<Vector2> uv2);
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Adds empty sub-meshes or drops the last ones; at least 1.
    void setSubMeshCount(int count);
    /// Every sub-mesh's indices, one after the other.
    std::vector<std::uint32_t> triangles() const;
    /// Makes `indices` the only sub-mesh.
    void setTriangles(std::vector<std::uint32_t> indices);
    /// Sets sub-mesh `subMesh` (0..subMeshCount(); one past the end adds a
    /// sub-mesh). Refused with an error when the count is not a multiple of 3,
    /// an index is not below vertexCount(), or `subMesh` is out of range.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh);
    /// Empty for an out-of-range sub-mesh.
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;

    /// Normals from the triangles: each vertex gets the normalised sum of the
    /// area-weighted face normals of the triangles that use it. Vertices that
    /// share a position but not an index stay separate (hard edges).
    void RecalculateNormals();
    /// Tangents from normals and uv (for normal-mapped shaders).
    void RecalculateTangents();
    /// Bounds of the vertices (mesh space).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }

    /// Removes every vertex, attribute and triangle (one empty sub-mesh stays).
    void Clear();
    /// For a mesh rebuilt every frame (the interface): exchanges its vertex
    /// positions, uv, colours and only sub-mesh's indices with the caller's
    /// lists, whose previous contents come back to be cleared and refilled,
    /// so no list is ever freed or allocated again. The other attributes are
    /// emptied; indices refused as by SetTriangles leave no triangles.
    void SwapStreams(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<Color>& colors,
                     std::vector<std::uint32_t>& indices);

    /// Grows with every change; the device copy is refreshed when it differs.
    std::uint64_t version() const { return version_; }

    /// The device mesh, uploaded first when the mesh changed. For the renderer.
    DeviceId Bind(RenderDevice& device);
    /// Where sub-mesh `subMesh` lies in the device index buffer: first index and count.
    std::pair<std::uint32_t, std::uint32_t> SubMeshRange(int subMesh) const;

private:
    void Touch() { ++version_; }
    void Upload(RenderDevice& device, DeviceId id);
    bool ValidIndices(std::span<const std::uint32_t> indices) const;
    void AppendTriangles(std::vector<std::uint32_t>& out) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 1;
    std::uint64_t uploadedVersion_ = 0;
    DeviceHandle deviceMesh_;
};

} // namespace engine
