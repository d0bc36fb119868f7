#include "app/tools/spritegen/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/tools/spritegen/ShapeDistance.h"

namespace spritegen {
namespace {

constexpr double kGridUnits = 100.0;
// The game's light comes from the upper left (y runs down): the unit vector
// pointing at it.
constexpr double kTowardLight = -0.70710678118654752;
// Transparent pixels within this many pixels of a visible one take its colour.
constexpr int kBleedPixels = 2;

double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Brightness factor for a point of a shape: 1 on the side facing the light,
// 1 - shade on the far side, evenly in between.
double ShadeFactor(double shade, Point centre, double reach, Point p) {
    if (shade == 0.0) return 1.0;
    const double toward = ((p.x - centre.x) * kTowardLight + (p.y - centre.y) * kTowardLight) / reach;
    return 1.0 - shade * (1.0 - std::clamp(toward, -1.0, 1.0)) / 2.0;
}

std::uint8_t ToByte(double unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

// The alpha-weighted mean colour of the visible pixels (RGBA bytes), or
// nothing when none is visible.
std::optional<std::array<std::uint8_t, 3>> MeanColour(const std::vector<std::uint8_t>& rgba) {
    std::array<double, 3> sum{};
    double weight = 0.0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c] * static_cast<double>(rgba[i + 3]);
        weight += rgba[i + 3];
    }
    if (weight == 0.0) return std::nullopt;
    return std::array<std::uint8_t, 3>{ToByte(sum[0] / weight / 255.0), ToByte(sum[1] / weight / 255.0),
                                       ToByte(sum[2] / weight / 255.0)};
}

// Gives each uncoloured pixel touching a coloured one (of `coloured`, as it
// was before this ring) the mean colour of those neighbours.
void SpreadOneRing(std::vector<std::uint8_t>& rgba, std::vector<bool>& coloured, int size) {
    const std::vector<bool> before = coloured;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            if (before[i]) continue;
            std::array<int, 3> sum{};
            int neighbours = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, size - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, size - 1); ++nx) {
                    const std::size_t n = static_cast<std::size_t>(ny) * size + nx;
                    if (!before[n]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += rgba[n * 4 + c];
                    ++neighbours;
                }
            }
            if (neighbours == 0) continue;
            for (int c = 0; c < 3; ++c) {
                rgba[i * 4 + c] = static_cast<std::uint8_t>((sum[c] + neighbours / 2) / neighbours);
            }
            coloured[i] = true;
        }
    }
}

// Gives every transparent pixel within kBleedPixels of a visible one the
// colour nearby, ring by ring, and every other transparent pixel the
// picture's mean colour.
void BleedColour(std::vector<std::uint8_t>& rgba, int size) {
    const std::optional<std::array<std::uint8_t, 3>> mean = MeanColour(rgba);
    if (!mean) return;
    std::vector<bool> coloured(rgba.size() / 4);
    for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = rgba[i * 4 + 3] > 0;
    for (int ring = 0; ring < kBleedPixels; ++ring) SpreadOneRing(rgba, coloured, size);
    for (std::size_t i = 0; i < coloured.size(); ++i) {
        if (!coloured[i]) std::copy(mean->begin(), mean->end(), rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
}

} // namespace

Canvas::Canvas(int size)
    : size_(size), premultiplied_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0.0) {}

void Canvas::Paint(const Shape& shape, const ShapeCopy& copy) {
    const Affine toShape = copy.toPicture.Inverse();
    const Reach reach = ReachOf(shape.geometry);
    const Point centre = copy.toPicture.Apply(reach.centre);
    const double reachInPicture = reach.radius * copy.scale;
    const double unitsPerPixel = kGridUnits / size_;
    const double halfSoft = shape.soft / 2.0;
    // The shape lies within its reach, so pixels beyond it and the edge's
    // fade are left alone.
    const double margin = reachInPicture + halfSoft * unitsPerPixel;
    auto firstPixel = [&](double units) {
        return std::clamp(static_cast<int>(std::floor(units / unitsPerPixel)), 0, size_);
    };
    auto endPixel = [&](double units) {
        return std::clamp(static_cast<int>(std::ceil(units / unitsPerPixel)), 0, size_);
    };
    for (int y = firstPixel(centre.y - margin); y < endPixel(centre.y + margin); ++y) {
        for (int x = firstPixel(centre.x - margin); x < endPixel(centre.x + margin); ++x) {
            const Point p{(x + 0.5) * unitsPerPixel, (y + 0.5) * unitsPerPixel};
            const double pixels = SignedDistance(shape.geometry, toShape.Apply(p)) * copy.scale / unitsPerPixel;
            const double alpha = (1.0 - SmoothStep(-halfSoft, halfSoft, pixels)) * shape.opacity;
            if (alpha <= 0.0) continue;
            double* pixel = &premultiplied_[(static_cast<std::size_t>(y) * size_ + x) * 4];
            if (shape.erase) {
                for (int c = 0; c < 4; ++c) pixel[c] *= 1.0 - alpha;
                continue;
            }
            const double light = ShadeFactor(shape.shade, centre, reachInPicture, p) * alpha;
            const double rgb[3] = {copy.color.r * light, copy.color.g * light, copy.color.b * light};
            for (int c = 0; c < 3; ++c) pixel[c] = rgb[c] + pixel[c] * (1.0 - alpha);
            pixel[3] = alpha + pixel[3] * (1.0 - alpha);
        }
    }
}

engine::PngImage Canvas::ToImage() const {
    const auto count = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_);
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const double alpha = premultiplied_[i * 4 + 3];
        rgba[i * 4 + 3] = ToByte(alpha);
        if (rgba[i * 4 + 3] == 0) continue;
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = ToByte(premultiplied_[i * 4 + c] / alpha);
    }
    BleedColour(rgba, size_);
    // The image's rows run bottom-up.
    engine::PngImage image{size_, size_, std::vector<std::uint8_t>(count * 4)};
    const auto row = static_cast<std::size_t>(size_) * 4;
    for (int y = 0; y < size_; ++y) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>((size_ - 1 - y) * row));
    }
    return image;
}

} // namespace spritegen
