#pragma once
// RenderTarget: a texture a camera draws into (colour, 8-bit RGBA, with its
// own depth buffer), usable by materials and interface images, and read back
// into a Texture2D or a PngImage (thumbnails, screenshots).
//
// Usual order: RenderTarget::Create(w, h) -> camera.targetTexture = target ->
// camera.Render() (or the frame) -> ReadImage() / ReadPixels(texture).
#include <memory>
#include <optional>

#include "engine/platform/PngImage.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D;

class RenderTarget final : public Texture {
public:
    /// Sides in pixels, clamped to 1..8192. Starts cleared to transparent black.
    RenderTarget(int width, int height, FilterMode filter = FilterMode::Bilinear);
    ~RenderTarget() override;
    static std::shared_ptr<RenderTarget> Create(int width, int height, FilterMode filter = FilterMode::Bilinear);

    /// Changes the size; the contents are lost.
    void Resize(int width, int height);

    /// The whole target as a picture; nullopt on a device without pixels.
    std::optional<PngImage> ReadImage();
    /// Copies the target's block of destination's size from (sourceX, sourceY)
    /// into `destination` (not applied: call Apply to upload). False on a
    /// device without pixels or when the block leaves the target.
    bool ReadPixels(Texture2D& destination, int sourceX = 0, int sourceY = 0);

    DeviceId Bind(RenderDevice& device) override;
    /// The framebuffer on `device`, made there first if needed.
    DeviceId BindTarget(RenderDevice& device);

private:
    void ReleaseDevice();
    DeviceHandle deviceTarget_;
};

} // namespace engine
