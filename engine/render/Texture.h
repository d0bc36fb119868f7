#pragma once
// Texture: what materials and interface images sample — a Texture2D (pixels
// kept in memory, written by code) or a RenderTarget (drawn by a camera).
// Textures are shared assets: hold them by std::shared_ptr.
#include <string>

#include "engine/render/DeviceHandle.h"
#include "engine/render/TextureSampling.h"

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;

    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode filter);
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap);

    /// The texture on `device`, made and filled there first if needed. For
    /// the renderer; valid until this texture changes size or is freed.
    virtual DeviceId Bind(RenderDevice& device) = 0;

protected:
    Texture(int width, int height, FilterMode filter, WrapMode wrap);
    /// Makes the device texture when the active device has none yet; true if it made one.
    bool EnsureDeviceTexture(RenderDevice& device);
    void ReleaseDeviceTexture();

    int width_;
    int height_;
    FilterMode filter_;
    WrapMode wrap_;
    DeviceHandle deviceTexture_;
};

} // namespace engine
