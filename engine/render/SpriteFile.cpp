/*
 * Turns the JSON text of a sprite file into a Sprite. Text that does not parse ends in null, while
 * a texture problem is reported through the AssetJson and replaced by a checker, so the caller
 * still gets a sprite.
 */
#include "engine/render/SpriteFile.h"

#include "engine/assets/Resources.h"
#include "engine/render/AssetJson.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Never returns null; Parse reads the size straight from the result.
std::shared_ptr<Texture2D> TextureOf(const AssetJson& json) {
    const std::string path = json.Get<std::string>("texture", "");
    if (path.empty()) {
        json.Error("no \"texture\"; a checker is drawn instead");
        return Texture2D::CreateMissing();
    }
    if (auto texture = Resources::Load<Texture2D>(path)) return texture;
    json.Error("texture '" + path + "' is missing; a checker is drawn instead");
    return Texture2D::CreateMissing();
}
} // namespace

std::shared_ptr<Sprite> SpriteFile::Parse(std::string_view text, const std::string& file, const std::string& name) {
    const std::optional<AssetJson> json = AssetJson::Parse(text, file);
    if (!json) return nullptr;
    // Must list each key read below, or a valid key would be reported as unknown.
    json->ReportUnknownKeys({"texture", "rect", "pivot", "pixelsPerUnit"});
    std::shared_ptr<Texture2D> texture = TextureOf(*json);
    // Measured before the texture is moved into Create.
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    auto sprite = Sprite::Create(std::move(texture), json->Get("rect", whole), json->Get("pivot", Vector2(0.5f)),
                                 json->Get("pixelsPerUnit", 100.0f));
    // Replaces the texture's name, which Create copied.
    sprite->name = name;
    return sprite;
}

} // namespace engine
