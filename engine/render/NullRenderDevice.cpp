/*
 * Keeps the tallies tests read: live textures, and a record per draw holding the target set at
 * that moment.
 */
#include "engine/render/NullRenderDevice.h"

namespace engine {

DeviceId NullRenderDevice::CreateTexture(int, int, FilterMode, WrapMode) {
    ++liveTextures_;
    return NextId();
}

void NullRenderDevice::DestroyTexture(DeviceId texture) {
    // Ids start at 1, so 0 is no texture and must not lower the count.
    if (texture != 0) --liveTextures_;
}

void NullRenderDevice::DoDraw(const DrawCall& call) {
    draws_.push_back({call.program, call.mesh, target_, call.indexCount,
                      static_cast<std::uint32_t>(call.instances.size()), call.state});
}

} // namespace engine
