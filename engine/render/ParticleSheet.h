#pragma once
// ParticleSheet: the texture-sheet frames one particle system draws with —
// the whole texture, the cells of a grid, or a list of sprites. Sprites that
// lie on different textures are packed into one texture of its own, so the
// system still draws in a single call.
//
// Usual order (the particle system does this): UseWhole / UseGrid /
// UseSprites whenever the settings may have changed (unchanged settings cost
// a comparison) -> frames()[i] per particle -> texture() for the draw.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Texture2D;

class ParticleSheet {
public:
    /// Largest grid side, in cells; larger counts are clamped.
    static constexpr int kMaxTiles = 64;

    struct Frame {
        Vector4 uvTransform{1, 1, 0, 0}; // uv * xy + zw, in 0..1 of the texture drawn
        Vector2 scale{1, 1};             // quad size per axis (keeps a sprite's proportions; largest side 1)
    };

    /// One frame covering the material's texture.
    void UseWhole();
    /// tilesX x tilesY frames (each clamped to 1..kMaxTiles), the first at
    /// the top-left, row by row.
    void UseGrid(int tilesX, int tilesY);
    /// One frame per sprite with a texture, in order; none at all falls back to UseWhole.
    void UseSprites(std::span<const std::shared_ptr<Sprite>> sprites);

    /// At least one frame.
    std::span<const Frame> frames() const { return frames_; }
    /// The texture the sprite frames lie on; null for the whole and grid forms
    /// (they sample the material's own texture).
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Changes whenever the frames do.
    std::uint64_t revision() const { return revision_; }

private:
    enum class Kind { Whole, Grid, Sprites };
    bool SameSprites(std::span<const std::shared_ptr<Sprite>> sprites) const;
    void BuildSpriteFrames(const std::vector<const Sprite*>& drawn);

    Kind kind_ = Kind::Whole;
    int tilesX_ = 1;
    int tilesY_ = 1;
    std::vector<std::weak_ptr<Sprite>> sprites_; // as last given, to notice changes
    std::vector<Frame> frames_{Frame{}};
    std::shared_ptr<Texture2D> texture_;
    std::uint64_t revision_ = 0;
};

} // namespace engine
