/*
 * Holds the size and sampling settings shared by textures and manages their copy on the device.
 * Setters store the value first and touch the device only if a copy exists there; otherwise the
 * stored value is used when EnsureDeviceTexture makes one.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, FilterMode filter, WrapMode wrap)
    : width_(width), height_(height), filter_(filter), wrap_(wrap) {}

void Texture::setFilterMode(FilterMode filter) {
    filter_ = filter;
    RenderDevice& device = RenderDevice::active();
    if (DeviceId id = deviceTexture_.On(device)) device.SetTextureSampling(id, filter_, wrap_);
}

void Texture::setWrapMode(WrapMode wrap) {
    wrap_ = wrap;
    RenderDevice& device = RenderDevice::active();
    if (DeviceId id = deviceTexture_.On(device)) device.SetTextureSampling(id, filter_, wrap_);
}

// Creates storage without pixels; a true result tells the caller to fill it.
bool Texture::EnsureDeviceTexture(RenderDevice& device) {
    if (deviceTexture_.On(device)) return false;
    deviceTexture_.Set(device, device.CreateTexture(width_, height_, filter_, wrap_));
    return true;
}

void Texture::ReleaseDeviceTexture() {
    if (DeviceId id = deviceTexture_.Release()) RenderDevice::active().DestroyTexture(id);
}

} // namespace engine
