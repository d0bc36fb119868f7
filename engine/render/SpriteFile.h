#pragma once
// SpriteFile: a sprite described by a resource file (JSON), for frames of a
// sprite sheet, as Resources::Load<Sprite>("Fx/leaf") reads it:
//
//   { "texture": "Fx/leaves",                              // a Texture2D resource path
//     "rect": {"x": 0, "y": 32, "width": 32, "height": 32}, // pixels, origin bottom-left; default: the whole texture
//     "pivot": [0.5, 0.5],                                 // 0..1 inside the rect; default the centre
//     "pixelsPerUnit": 100 }
//
// (A .png resource loads as a sprite of its whole picture.) Problems are
// logged with the file's name: a missing texture gives a sprite of the
// magenta checker (Texture2D::CreateMissing), a rect outside the texture is
// clamped to it.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;

class SpriteFile {
public:
    /// The sprite in `text` (the contents of `file`), named `name`; null
    /// (logged) only when `text` is not a JSON object.
    static std::shared_ptr<Sprite> Parse(std::string_view text, const std::string& file, const std::string& name);
};

} // namespace engine
