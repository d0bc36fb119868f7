#pragma once
// RenderStats: what a render device did, counted the same on every device
// (the null device counts exactly what OpenGL would have been asked).
#include <cstdint>

namespace engine {

struct RenderStats {
    std::uint64_t drawCalls = 0;      // instanced draw calls issued
    std::uint64_t triangles = 0;      // triangles drawn, instances included
    std::uint64_t instances = 0;      // instances drawn over all calls
    std::uint64_t uploadedPixels = 0; // texture texels sent to the device
    std::uint64_t textureUploads = 0; // texture upload operations
    std::uint64_t meshUploads = 0;    // mesh vertex/index uploads

    void Add(const RenderStats& o) {
        drawCalls += o.drawCalls;
        triangles += o.triangles;
        instances += o.instances;
        uploadedPixels += o.uploadedPixels;
        textureUploads += o.textureUploads;
        meshUploads += o.meshUploads;
    }
};

} // namespace engine
