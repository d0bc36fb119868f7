/*
 * Keeps a picture in memory as RGBA bytes and copies it to a render device on demand. Writers
 * change only the bytes and widen one dirty rectangle. Apply sends that rectangle to the active
 * device, and Bind sends the whole picture when the device has no copy yet. Both go through
 * Upload, which then empties the rectangle. Changing the size drops the device copy, so the next
 * Apply or Bind makes a new one.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"

namespace engine {
namespace {
int ClampSide(int side) {
    if (side < 1 || side > Texture2D::kMaxSide) {
        Log::Error("Texture2D: side " + std::to_string(side) + " clamped to 1.." + std::to_string(Texture2D::kMaxSide));
    }
    return std::clamp(side, 1, Texture2D::kMaxSide);
}

// Clamps before scaling, so out-of-range colours cannot wrap around in the byte. Rounds to
// nearest: 0.5 becomes 127.5, stored as 128, and reads back as about 0.502.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

constexpr float kByteToUnit = 1.0f / 255.0f;

// Only writes memory; the pixel reaches a device at the first Bind or Apply.
std::shared_ptr<Texture2D> SolidTexture(const Color& color, const char* name) {
    auto texture = Texture2D::Create(1, 1, FilterMode::Point);
    texture->name = name;
    texture->SetPixel(0, 0, color);
    return texture;
}
} // namespace

Texture2D::Texture2D(int width, int height, FilterMode filter, WrapMode wrap)
    : Texture(ClampSide(width), ClampSide(height), filter, wrap) {
    // Uses the clamped members, not the parameters, so the buffer matches the size the texture
    // reports.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    MarkAllDirty();
}

// The base destructor does not release the device copy, so it is done here.
Texture2D::~Texture2D() { ReleaseDeviceTexture(); }

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, FilterMode filter, WrapMode wrap) {
    return std::make_shared<Texture2D>(width, height, filter, wrap);
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const PngImage& image) {
    // Oversized images are refused here because Create would clamp the sides and the bytes would
    // no longer fit. A 2 x 2 image must bring exactly 16 bytes.
    if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Texture2D: malformed image " + std::to_string(image.width) + "x" + std::to_string(image.height));
        return nullptr;
    }
    auto texture = Create(image.width, image.height);
    texture->SetPixelData(image.pixels);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::CreateMissing() {
    constexpr int kSide = 8;
    auto texture = Create(kSide, kSide, FilterMode::Point, WrapMode::Repeat);
    texture->name = "missing";
    for (int y = 0; y < kSide; ++y) {
        // Even x + y is magenta, odd is black, so (0, 0) is magenta and (1, 0) black.
        for (int x = 0; x < kSide; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Color{0, 0, 0, 1} : Color{1, 0, 1, 1});
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Made on the first call and then shared, so writing to it changes it for every user.
    static const std::shared_ptr<Texture2D> texture = SolidTexture({1, 1, 1, 1}, "white");
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture({0, 0, 0, 1}, "black");
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::grayTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture({0.5f, 0.5f, 0.5f, 1}, "gray");
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes per pixel, row after row: in a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] * kByteToUnit, p[1] * kByteToUnit, p[2] * kByteToUnit, p[3] * kByteToUnit};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half coordinates, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5,
    // an even blend of columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Floor, not a plain cast: at u = 0, fx is -0.5 and must give column -1, which a cast would
    // turn into 0. GetPixel then clamps -1 to the edge, so the wrap mode plays no part here.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkDirty(x, y, 1, 1);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    }
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    // A block may touch the far edges, and an empty one with no colours passes without marking
    // anything dirty.
    bool inside = x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x + blockWidth <= width_ &&
                  y + blockHeight <= height_;
    if (!inside || colors.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
        Log::Error("Texture2D::SetPixels: block " + std::to_string(blockWidth) + "x" + std::to_string(blockHeight) +
                   " at " + std::to_string(x) + "," + std::to_string(y) + " with " + std::to_string(colors.size()) +
                   " colours does not fit a " + std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    for (int row = 0; row < blockHeight; ++row) {
        for (int column = 0; column < blockWidth; ++column) {
            const Color& c = colors[static_cast<std::size_t>(row) * blockWidth + column];
            std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y + row) * width_ + x + column) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    }
    // Marked once for the whole block rather than per pixel.
    MarkDirty(x, y, blockWidth, blockHeight);
}

void Texture2D::Fill(const Color& color) {
    // Converted once, then copied to each pixel.
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
    MarkAllDirty();
}

void Texture2D::SetPixelData(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixelData: " + std::to_string(rgba.size()) + " bytes for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return;
    }
    std::copy(rgba.begin(), rgba.end(), pixels_.begin());
    MarkAllDirty();
}

void Texture2D::Reinitialize(int width, int height) {
    // The device copy was made with the old size and cannot be reused.
    ReleaseDeviceTexture();
    width_ = ClampSide(width);
    height_ = ClampSide(height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    MarkAllDirty();
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    std::optional<PngImage> image = Png::Decode(bytes);
    if (!image) return false;
    // A picture of the same size keeps the existing device texture and only overwrites its pixels.
    if (image->width != width_ || image->height != height_) Reinitialize(image->width, image->height);
    SetPixelData(image->pixels);
    Apply();
    return true;
}

PngImage Texture2D::ToImage() const { return {width_, height_, pixels_}; }

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return Png::Encode(ToImage()); }

Texture2D::PixelRect Texture2D::dirtyRect() const {
    if (dirtyMaxX_ < dirtyMinX_ || dirtyMaxY_ < dirtyMinY_) return {};
    // The bounds are inclusive, hence the + 1: columns 2 to 5 are 4 wide.
    return {dirtyMinX_, dirtyMinY_, dirtyMaxX_ - dirtyMinX_ + 1, dirtyMaxY_ - dirtyMinY_ + 1};
}

// Keeps one bounding rectangle, not a list: marking (1, 1) and then (5, 3) gives 5 x 3 pixels from
// (1, 1), including those between that did not change.
void Texture2D::MarkDirty(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // An empty rectangle is replaced, not merged; its resting minimum of 0 would otherwise stretch
    // each first change to the bottom-left corner.
    if (dirtyRect().empty()) {
        dirtyMinX_ = x;
        dirtyMinY_ = y;
        dirtyMaxX_ = x + width - 1;
        dirtyMaxY_ = y + height - 1;
        return;
    }
    dirtyMinX_ = std::min(dirtyMinX_, x);
    dirtyMinY_ = std::min(dirtyMinY_, y);
    dirtyMaxX_ = std::max(dirtyMaxX_, x + width - 1);
    dirtyMaxY_ = std::max(dirtyMaxY_, y + height - 1);
}

void Texture2D::MarkAllDirty() { MarkDirty(0, 0, width_, height_); }

void Texture2D::Apply() {
    RenderDevice& device = RenderDevice::active();
    // A device texture made just now holds none of the pixels, so the earlier dirty rectangle is
    // not enough.
    if (EnsureDeviceTexture(device)) MarkAllDirty();
    PixelRect rect = dirtyRect();
    if (!rect.empty()) Upload(device, rect);
}

// If the device already has a copy, it is returned as it is; later changes stay unseen until
// Apply.
DeviceId Texture2D::Bind(RenderDevice& device) {
    // A texture new to this device gets every pixel, applied or not.
    if (EnsureDeviceTexture(device)) Upload(device, {0, 0, width_, height_});
    return deviceTexture_.On(device);
}

// Needs a device texture to exist already; both callers ensure that first.
void Texture2D::Upload(RenderDevice& device, const PixelRect& rect) {
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4;
    std::span<const std::uint8_t> block;
    // Full-width rows lie next to each other in pixels_, so they go out without a copy: with width
    // 8, rows 2 to 4 are 96 bytes from byte 64.
    if (rect.width == width_) {
        block = std::span(pixels_).subspan(static_cast<std::size_t>(rect.y) * rowBytes, rowBytes * rect.height);
    } else {
        // Narrower rows have gaps between them and are packed together first. The buffer is a
        // member so later uploads can reuse its memory.
        staging_.resize(rowBytes * rect.height);
        for (int row = 0; row < rect.height; ++row) {
            const std::uint8_t* source = &pixels_[(static_cast<std::size_t>(rect.y + row) * width_ + rect.x) * 4];
            std::copy(source, source + rowBytes, &staging_[row * rowBytes]);
        }
        block = staging_;
    }
    device.UploadTexture(deviceTexture_.On(device), rect.x, rect.y, rect.width, rect.height, block);
    uploadedPixels_ += static_cast<std::uint64_t>(rect.width) * rect.height;
    // A maximum below the minimum means nothing is dirty.
    dirtyMinX_ = dirtyMinY_ = 0;
    dirtyMaxX_ = dirtyMaxY_ = -1;
}

} // namespace engine
