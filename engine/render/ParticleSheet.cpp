/*
 * Turns a sheet setting into a list of frames, each a uv scale and offset plus a quad size. Each
 * Use call first checks whether the current frames still fit and returns early if so; otherwise it
 * replaces them and raises revision_, so a drawer can notice stale instances. Sprites sharing a
 * texture are addressed where they lie, while sprites on several textures go through BoxOf, Pack
 * and CopyWithBorder into a new atlas. The whole and grid forms drop texture_, so a null texture()
 * means the material's own.
 */
#include "engine/render/ParticleSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Texels repeated around each packed sprite, so bilinear sampling at its
// edges never reaches a neighbour.
constexpr int kBorder = 1;

struct PixelBox {
    int x = 0, y = 0, width = 1, height = 1;
};

// The corner rounds down and the size to the nearest texel, then both are clamped to the texture.
// The corner comes first because the size limit depends on it: on a 64-wide texture, x 60.5 and
// width 10 give x 60 and width 4. This keeps CopyWithBorder's reads inside the source. The sprite
// must have a texture.
PixelBox BoxOf(const Sprite& sprite) {
    const Texture2D& t = *sprite.texture();
    PixelBox box;
    box.x = std::clamp(static_cast<int>(std::floor(sprite.rect().x)), 0, t.width() - 1);
    box.y = std::clamp(static_cast<int>(std::floor(sprite.rect().y)), 0, t.height() - 1);
    box.width = std::clamp(static_cast<int>(std::lround(sprite.rect().width)), 1, t.width() - box.x);
    box.height = std::clamp(static_cast<int>(std::lround(sprite.rect().height)), 1, t.height() - box.y);
    return box;
}

// Divides by the longer side, so 64 x 32 gives {1, 0.5}. An empty rect counts as square, which
// also avoids dividing by zero.
Vector2 ProportionsOf(const Rect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return {1, 1};
    if (rect.width >= rect.height) return {1.0f, rect.height / rect.width};
    return {rect.width / rect.height, 1.0f};
}

bool OneTexture(const std::vector<const Sprite*>& sprites) {
    return std::all_of(sprites.begin(), sprites.end(),
                       [&](const Sprite* s) { return s->texture() == sprites.front()->texture(); });
}

/// Shelf packing: where each box (with its border) goes, and the atlas size.
struct Packing {
    std::vector<PixelBox> places; // the sprite's texels, border excluded
    int width = 1, height = 1;
};

// Fills shelves left to right in the given order, so places[i] belongs to boxes[i]. The width aims
// at a square of the total area, but is at least the widest box so that each fits on an empty
// shelf. Two 30 x 30 sprites take 32 x 32 each: area 2048 gives width 46, the second opens a shelf
// at y 32, and the height becomes 64.
Packing Pack(const std::vector<PixelBox>& boxes) {
    long long area = 0;
    int widest = 1;
    for (const PixelBox& b : boxes) {
        area += static_cast<long long>(b.width + 2 * kBorder) * (b.height + 2 * kBorder);
        widest = std::max(widest, b.width + 2 * kBorder);
    }
    Packing packing;
    packing.width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
    int x = 0, y = 0, shelf = 0;
    for (const PixelBox& b : boxes) {
        const int w = b.width + 2 * kBorder, h = b.height + 2 * kBorder;
        if (x + w > packing.width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        packing.places.push_back({x + kBorder, y + kBorder, b.width, b.height});
        x += w;
        shelf = std::max(shelf, h);
    }
    packing.height = std::max(y + shelf, 1);
    return packing;
}

/// Copies `from` of `source` to `to` in the RGBA rows of `atlas` (atlasWidth
/// wide), repeating the edge texels into the border.
void CopyWithBorder(const Texture2D& source, const PixelBox& from, const PixelBox& to, std::vector<std::uint8_t>& atlas,
                    int atlasWidth) {
    const std::span<const std::uint8_t> pixels = source.pixelData();
    for (int dy = -kBorder; dy < from.height + kBorder; ++dy) {
        const int sy = from.y + std::clamp(dy, 0, from.height - 1);
        for (int dx = -kBorder; dx < from.width + kBorder; ++dx) {
            const int sx = from.x + std::clamp(dx, 0, from.width - 1);
            const std::size_t s = (static_cast<std::size_t>(sy) * source.width() + sx) * 4;
            const std::size_t d = (static_cast<std::size_t>(to.y + dy) * atlasWidth + (to.x + dx)) * 4;
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(s), 4,
                        atlas.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
}
} // namespace

void ParticleSheet::UseWhole() {
    if (kind_ == Kind::Whole) return;
    ++revision_;
    kind_ = Kind::Whole;
    sprites_.clear();
    texture_.reset();
    frames_.assign(1, Frame{});
}

void ParticleSheet::UseGrid(int tilesX, int tilesY) {
    tilesX = std::clamp(tilesX, 1, kMaxTiles);
    tilesY = std::clamp(tilesY, 1, kMaxTiles);
    if (kind_ == Kind::Grid && tilesX == tilesX_ && tilesY == tilesY_) return;
    ++revision_;
    kind_ = Kind::Grid;
    tilesX_ = tilesX;
    tilesY_ = tilesY;
    sprites_.clear();
    texture_.reset();
    const float sx = 1.0f / static_cast<float>(tilesX), sy = 1.0f / static_cast<float>(tilesY);
    frames_.clear();
    for (int row = 0; row < tilesY; ++row) {
        for (int column = 0; column < tilesX; ++column) {
            // v grows upwards while rows count from the top, so row 0 gets the highest offset: in
            // a 4 x 2 grid, row 0 column 1 has scale (0.25, 0.5) and offset (0.25, 0.5).
            const Vector4 uv{sx, sy, static_cast<float>(column) * sx, 1.0f - static_cast<float>(row + 1) * sy};
            frames_.push_back({uv, {1, 1}});
        }
    }
}

// Compares identity and order. Locking the weak pointers keeps a destroyed sprite from matching a
// new one that reuses its address.
bool ParticleSheet::SameSprites(std::span<const std::shared_ptr<Sprite>> sprites) const {
    if (sprites.size() != sprites_.size()) return false;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites_[i].lock() != sprites[i]) return false;
    }
    return true;
}

void ParticleSheet::UseSprites(std::span<const std::shared_ptr<Sprite>> sprites) {
    if (kind_ == Kind::Sprites && SameSprites(sprites)) return;
    std::vector<const Sprite*> drawn;
    for (const auto& s : sprites) {
        if (s && s->texture()) drawn.push_back(s.get());
    }
    if (drawn.empty()) {
        UseWhole();
        return;
    }
    kind_ = Kind::Sprites;
    // Stores the list as given, skipped entries included, because SameSprites compares it with the
    // next raw list. Storing only the drawn sprites would force a rebuild on each call whenever
    // one entry has no texture.
    sprites_.assign(sprites.begin(), sprites.end());
    BuildSpriteFrames(drawn);
}

void ParticleSheet::BuildSpriteFrames(const std::vector<const Sprite*>& drawn) {
    ++revision_;
    frames_.clear();
    if (OneTexture(drawn)) {
        texture_ = drawn.front()->texture();
        for (const Sprite* s : drawn) {
            const Rect uv = s->uvRect();
            frames_.push_back({{uv.width, uv.height, uv.x, uv.y}, ProportionsOf(s->rect())});
        }
        return;
    }
    std::vector<PixelBox> boxes;
    for (const Sprite* s : drawn) boxes.push_back(BoxOf(*s));
    const Packing packing = Pack(boxes);
    if (packing.width > Texture2D::kMaxSide || packing.height > Texture2D::kMaxSide) {
        // Kept as the sprites' form, so the error comes once per list.
        Log::Error("ParticleSheet: " + std::to_string(drawn.size()) +
                   " sprites do not fit one texture; the material's texture is drawn instead");
        texture_.reset();
        frames_.assign(1, Frame{});
        return;
    }
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(packing.width) * packing.height * 4, 0);
    const float w = static_cast<float>(packing.width), h = static_cast<float>(packing.height);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const PixelBox& to = packing.places[i];
        CopyWithBorder(*drawn[i]->texture(), boxes[i], to, atlas, packing.width);
        // The uv covers the sprite's texels without the border, which only serves filtering at the
        // edges.
        frames_.push_back({{static_cast<float>(to.width) / w, static_cast<float>(to.height) / h,
                            static_cast<float>(to.x) / w, static_cast<float>(to.y) / h},
                           ProportionsOf(drawn[i]->rect())});
    }
    texture_ = Texture2D::Create(packing.width, packing.height, FilterMode::Bilinear, WrapMode::Clamp);
    texture_->name = "particle sprites";
    texture_->SetPixelData(atlas);
}

} // namespace engine
