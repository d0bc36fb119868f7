/*
 * Keeps two device objects in step: the colour texture that materials sample and the framebuffer
 * that draws into it. Neither is made until a bind or read asks for it; BindTarget then makes
 * both, and Resize or destruction frees both.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
int ClampSide(int side) { return std::clamp(side, 1, Texture2D::kMaxSide); }
} // namespace

RenderTarget::RenderTarget(int width, int height, FilterMode filter)
    : Texture(ClampSide(width), ClampSide(height), filter, WrapMode::Clamp) {}

RenderTarget::~RenderTarget() { ReleaseDevice(); }

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, FilterMode filter) {
    return std::make_shared<RenderTarget>(width, height, filter);
}

void RenderTarget::Resize(int width, int height) {
    // Compares clamped sides, so Resize(0, 50) on a 1 x 50 target changes nothing and keeps the
    // picture.
    if (ClampSide(width) == width_ && ClampSide(height) == height_) return;
    ReleaseDevice();
    width_ = ClampSide(width);
    height_ = ClampSide(height);
}

void RenderTarget::ReleaseDevice() {
    // The framebuffer goes before the texture it was made on.
    if (DeviceId id = deviceTarget_.Release()) RenderDevice::active().DestroyTarget(id);
    ReleaseDeviceTexture();
}

DeviceId RenderTarget::Bind(RenderDevice& device) {
    // Making the framebuffer first means a target sampled before any camera drew into it reads as
    // transparent black.
    BindTarget(device);
    return deviceTexture_.On(device);
}

DeviceId RenderTarget::BindTarget(RenderDevice& device) {
    if (DeviceId id = deviceTarget_.On(device)) return id;
    EnsureDeviceTexture(device);
    DeviceId id = device.CreateTarget(deviceTexture_.On(device), width_, height_);
    deviceTarget_.Set(device, id);
    // A new framebuffer's contents are undefined, so it is cleared once. This leaves it set as the
    // device's target with its viewport, whereas finding an existing one changes no device state.
    device.SetTarget(id);
    device.SetViewport(0, 0, width_, height_);
    device.Clear(true, {0, 0, 0, 0}, true);
    return id;
}

std::optional<PngImage> RenderTarget::ReadImage() {
    RenderDevice& device = RenderDevice::active();
    PngImage image{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
    if (!device.ReadPixels(BindTarget(device), 0, 0, width_, height_, image.pixels)) return std::nullopt;
    return image;
}

bool RenderTarget::ReadPixels(Texture2D& destination, int sourceX, int sourceY) {
    int w = destination.width(), h = destination.height();
    // The block may touch the far edge: 64 pixels wide in a 256-wide target allows sourceX up to
    // 192.
    if (sourceX < 0 || sourceY < 0 || sourceX + w > width_ || sourceY + h > height_) return false;
    RenderDevice& device = RenderDevice::active();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (!device.ReadPixels(BindTarget(device), sourceX, sourceY, w, h, pixels)) return false;
    destination.SetPixelData(pixels);
    return true;
}

} // namespace engine
