#pragma once
// ScreenDrawList: the interface of one frame as a list of quads in screen
// pixels, drawn in the order added (later ones on top). Runs of quads with
// the same texture and material become one draw call.
//
// The render system hands one list to its interface hooks after the cameras
// have drawn, then draws it; textures and materials named by the quads must
// stay alive until the hooks return (the list is drawn right after).
#include <span>
#include <vector>

#include "engine/render/ScreenQuad.h"

namespace engine {

class ScreenDrawList {
public:
    void Add(const ScreenQuad& quad) { quads_.push_back(quad); }
    /// An upright quad covering `rect` (pixels).
    void AddRect(const Rect& rect, const Color& color, Texture* texture = nullptr, const Rect& uv = {0, 0, 1, 1},
                 Material* material = nullptr);
    void Clear() { quads_.clear(); }
    std::span<const ScreenQuad> quads() const { return quads_; }
    bool empty() const { return quads_.empty(); }

private:
    std::vector<ScreenQuad> quads_;
};

} // namespace engine
