// Loading of rendering assets as resources: textures (.png: bilinear,
// repeating), sprites (.json descriptions of sheet frames, or a .png as one
// whole-picture sprite), materials (.json), meshes (.json), and templates
// from glTF models (.glb, .gltf; ModelImporter.h). File formats:
// MaterialFile.h, MeshFile.h, SpriteFile.h. A picture that cannot be read
// loads as the magenta checker, after an error naming the file.
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFile.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::string_view TextOf(const Resources::Source& s) {
    return {reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size()};
}

std::string NameOf(const Resources::Source& s) { return s.file.stem().string(); }

std::shared_ptr<Texture2D> LoadPng(const Resources::Source& s) {
    std::string reason;
    std::optional<PngImage> image = Png::Decode(s.bytes, &reason);
    std::shared_ptr<Texture2D> texture = image ? Texture2D::FromImage(*image) : nullptr;
    if (!texture) {
        Log::Error("Texture '" + s.file.string() + "' cannot be read (" + (reason.empty() ? "malformed" : reason) +
                   "); a checker is drawn instead");
        texture = Texture2D::CreateMissing();
    }
    texture->name = NameOf(s);
    return texture;
}

std::shared_ptr<Sprite> LoadSprite(const Resources::Source& s) {
    if (s.file.extension() == ".json") return SpriteFile::Parse(TextOf(s), s.file.string(), NameOf(s));
    // The same texture object as Resources::Load<Texture2D> of this path.
    auto sprite = Sprite::Create(Resources::Load<Texture2D>(s.path));
    if (sprite) sprite->name = NameOf(s);
    return sprite;
}

const bool kLoaders = [] {
    Resources::RegisterLoader<Texture2D>({".png"}, LoadPng);
    // Fields holding any texture (RawImage) read the same Texture2D.
    Resources::RegisterLoader<Texture>({".png"}, [](const Resources::Source& s) -> std::shared_ptr<Texture> {
        return Resources::Load<Texture2D>(s.path);
    });
    Resources::RegisterLoader<Sprite>({".json", ".png"}, LoadSprite);
    Resources::RegisterLoader<Material>({".json"}, [](const Resources::Source& s) {
        return MaterialFile::Parse(TextOf(s), s.file.string(), NameOf(s));
    });
    Resources::RegisterLoader<Mesh>({".json"}, [](const Resources::Source& s) {
        return MeshFile::Parse(TextOf(s), s.file.string(), NameOf(s));
    });
    Resources::RegisterTemplateImporter({".glb", ".gltf"}, ModelImporter::Import);
    return true;
}();
} // namespace

} // namespace engine
