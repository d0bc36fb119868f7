#pragma once
// Texture2D: a picture kept in memory (8-bit RGBA, rows bottom-up) that code
// writes pixel by pixel and then uploads.
//
// Usual order: Texture2D::Create(w, h) -> SetPixel / SetPixels ... -> Apply()
// (sends only the rectangle covering the pixels changed since the last
// Apply) -> use in a material or an image. Pixel coordinates: x to the right,
// y up, (0, 0) the bottom-left pixel. Colours are clamped to 0..1 and stored
// with 8 bits per channel.
//
// As a resource: Resources::Load<Texture2D>("Textures/grass") reads a .png
// (bilinear, repeating); one that cannot be read loads as CreateMissing().
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/PngImage.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D final : public Texture {
public:
    /// Largest side in pixels; larger requests are clamped (and logged).
    static constexpr int kMaxSide = 8192;

    /// Sides in pixels (clamped to 1..kMaxSide); every pixel starts as (0, 0, 0, 0).
    Texture2D(int width, int height, FilterMode filter = FilterMode::Bilinear, WrapMode wrap = WrapMode::Repeat);
    ~Texture2D() override;

    static std::shared_ptr<Texture2D> Create(int width, int height, FilterMode filter = FilterMode::Bilinear,
                                             WrapMode wrap = WrapMode::Repeat);
    /// A texture holding `image`; nullptr (and an error) when it is malformed.
    static std::shared_ptr<Texture2D> FromImage(const PngImage& image);
    /// A new 8 x 8 magenta and black checker (point filtered), named
    /// "missing", drawn in place of a texture that is missing or unreadable
    /// so the gap shows.
    static std::shared_ptr<Texture2D> CreateMissing();
    /// Shared 1x1 textures: opaque white, opaque black, mid grey (0.5).
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();
    static const std::shared_ptr<Texture2D>& grayTexture();

    /// Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    /// Colour at texture coordinates (u, v) in 0..1, blending the four nearest pixels.
    Color GetPixelBilinear(float u, float v) const;
    /// Ignored outside the texture.
    void SetPixel(int x, int y, const Color& color);
    /// Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    /// All pixels; `colors` must hold width * height entries (else an error, nothing changes).
    void SetPixels(std::span<const Color> colors);
    /// The block at (x, y) of `blockWidth` x `blockHeight`, row by row from the
    /// bottom; the block must lie inside the texture and `colors` hold
    /// blockWidth * blockHeight entries (else an error, nothing changes).
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    /// Every pixel set to `color`.
    void Fill(const Color& color);

    /// Raw RGBA bytes, width * height * 4, rows bottom-up. Valid until the next resize.
    std::span<const std::uint8_t> pixelData() const { return pixels_; }
    /// Replaces every pixel; `rgba` must be width * height * 4 bytes (else an error).
    void SetPixelData(std::span<const std::uint8_t> rgba);
    /// Changes the size; every pixel becomes (0, 0, 0, 0).
    void Reinitialize(int width, int height);
    /// Replaces size and pixels with the PNG in `bytes`. False (and nothing
    /// changes) when they are not a readable PNG; the caller logs.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    PngImage ToImage() const;
    /// The texture as a PNG file.
    std::vector<std::uint8_t> EncodeToPNG() const;

    /// Sends the pixels changed since the last Apply to the active device:
    /// one rectangle covering them all. The first Apply on a device sends all.
    void Apply();
    /// The rectangle Apply would send: x, y, width, height in pixels; empty
    /// when nothing changed.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    PixelRect dirtyRect() const;
    /// Texels sent to devices since creation.
    std::uint64_t uploadedPixelCount() const { return uploadedPixels_; }

    DeviceId Bind(RenderDevice& device) override;

private:
    void MarkDirty(int x, int y, int width, int height);
    void MarkAllDirty();
    void Upload(RenderDevice& device, const PixelRect& rect);

    std::vector<std::uint8_t> pixels_;
    int dirtyMinX_ = 0, dirtyMinY_ = 0, dirtyMaxX_ = -1, dirtyMaxY_ = -1; // inclusive
    std::vector<std::uint8_t> staging_;
    std::uint64_t uploadedPixels_ = 0;
};

} // namespace engine
