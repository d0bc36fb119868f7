#pragma once
// MakeWaterNormalMap: a tileable normal map of gentle crossing ripples for
// the water surface, made in code so it needs no image asset. Each ripple
// has a whole number of waves across the texture, so it repeats seamlessly
// when scrolled. Normals are packed as rgb = n * 0.5 + 0.5 (z up out of the
// surface); alpha holds the ripple height 0..1 for the shimmer.
#include <memory>

namespace engine {
class Texture2D;
}

namespace Marrowick::Wildmere {

/// A `size` x `size` (1..1024) bilinear, repeating texture; uploaded on first use.
std::shared_ptr<engine::Texture2D> MakeWaterNormalMap(int size);

} // namespace Marrowick::Wildmere
