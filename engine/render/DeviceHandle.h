#pragma once
// DeviceHandle: a resource's id on the device that made it. A handle made on
// another device than the active one reads as absent, so its owner makes the
// resource again (devices come and go with windows and tests).
#include <cstdint>

#include "engine/render/DrawCall.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class DeviceHandle {
public:
    /// The id, when it was made on `device`; else 0.
    DeviceId On(const RenderDevice& device) const { return device.serial() == serial_ ? id_ : 0; }
    void Set(const RenderDevice& device, DeviceId id) {
        serial_ = device.serial();
        id_ = id;
    }
    /// The id to free on the active device (0 when it belongs to another), and forgets it.
    DeviceId Release() {
        DeviceId id = On(RenderDevice::active());
        id_ = 0;
        serial_ = 0;
        return id;
    }

private:
    std::uint64_t serial_ = 0;
    DeviceId id_ = 0;
};

} // namespace engine
