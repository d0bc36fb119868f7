/*
 * Turns the JSON text of a material into a Material. Parse creates the material first, so that the
 * shader's defaults are in place, then hands the entries of "properties" one by one to
 * ReadProperty. That settles a Kind, from a typed object's key, the shader's default of the same
 * name or the form of the value, and SetValue converts and stores the value. The AssetJson is
 * passed down through the helpers because it both reads values and logs problems.
 */
#include "engine/render/MaterialFile.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/render/AssetJson.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
using nlohmann::json;

enum class Kind { Float, Int, Color, Vector, Texture };

// Searched from top to bottom, so an object with several of these keys takes the first: {"int": 1,
// "color": "#FF8800"} is an int.
constexpr std::pair<const char*, Kind> kTypedKeys[] = {
    {"float", Kind::Float},   {"int", Kind::Int},         {"color", Kind::Color},
    {"vector", Kind::Vector}, {"texture", Kind::Texture}};

/// The type of the shader's default for `name`, if it declares one.
std::optional<Kind> DeclaredKind(const Material& material, const std::string& name) {
    for (const auto& [key, value] : material.shader()->defaults()) {
        if (key != name) continue;
        if (std::holds_alternative<float>(value)) return Kind::Float;
        if (std::holds_alternative<int>(value)) return Kind::Int;
        if (std::holds_alternative<Color>(value)) return Kind::Color;
        if (std::holds_alternative<Vector4>(value)) return Kind::Vector;
        // Texture is what remains of MaterialValue's five alternatives; a type added to the
        // variant needs its own test above.
        return Kind::Texture;
    }
    return std::nullopt;
}

// Without the shader's declarations (a shader that failed to load) a value
// is read by its form: "#RRGGBB" is a colour, any other text a texture path.
std::optional<Kind> ShorthandKind(const json& value) {
    if (value.is_number()) return Kind::Float;
    if (value.is_string()) return value.get<std::string>().starts_with('#') ? Kind::Color : Kind::Texture;
    // An undeclared [1, 0, 0, 0] becomes a colour even if a vector is meant; the typed form
    // {"vector": ...} tells them apart.
    if (value.is_array()) return Kind::Color;
    return std::nullopt;
}

std::shared_ptr<Texture> LoadTexture(const json& path, const std::string& where, const AssetJson& file) {
    // An explicit null asks for no texture, so it is not logged as a problem.
    if (path.is_null()) return nullptr;
    if (!path.is_string()) {
        file.Error(where + ": a texture is a resource path, got " + path.dump());
        return nullptr;
    }
    if (auto texture = Resources::Load<Texture2D>(path.get<std::string>())) return texture;
    file.Error(where + ": texture '" + path.get<std::string>() + "' is missing; a checker is drawn instead");
    return Texture2D::CreateMissing();
}

void SetTexture(Material& material, const std::string& name, const json& value, const AssetJson& file) {
    const bool typed = value.is_object();
    material.SetTexture(name, LoadTexture(typed ? value.value("texture", json()) : value, name, file));
    if (!typed) return;
    // Without these keys the offset and scale already on the property, such as those of the
    // shader's default, stay, because SetTexture keeps them.
    if (value.contains("offset")) {
        material.SetTextureOffset(name, file.Read(value["offset"], name + ".offset", Vector2(0)));
    }
    if (value.contains("scale")) material.SetTextureScale(name, file.Read(value["scale"], name + ".scale", Vector2(1)));
}

void SetValue(Material& material, const std::string& name, Kind kind, const json& value, const AssetJson& file) {
    switch (kind) {
    // The current value is passed as the fallback, so for a declared property an unreadable entry
    // writes back the shader's default.
    case Kind::Float: material.SetFloat(name, file.Read(value, name, material.GetFloat(name))); break;
    case Kind::Int: material.SetInt(name, file.Read(value, name, material.GetInt(name))); break;
    case Kind::Color: material.SetColor(name, file.Read(value, name, material.GetColor(name))); break;
    case Kind::Vector: material.SetVector(name, file.Read(value, name, material.GetVector(name))); break;
    case Kind::Texture: SetTexture(material, name, value, file); break;
    }
}

void ReadProperty(Material& material, const std::string& name, const json& value, const AssetJson& file) {
    if (value.is_object()) {
        for (const auto& [key, kind] : kTypedKeys) {
            if (!value.contains(key)) continue;
            // A texture gets the whole object because "offset" and "scale" sit beside "texture";
            // the other kinds get just the value under their key.
            SetValue(material, name, kind, kind == Kind::Texture ? value : value[key], file);
            return;
        }
        file.Error(name + ": expected one of float, int, color, vector or texture, got " + value.dump());
        return;
    }
    std::optional<Kind> kind = DeclaredKind(material, name);
    // The declaration wins over the form: 1 is read as an int where the shader declares an int,
    // and as a float where it declares nothing.
    if (!kind) kind = ShorthandKind(value);
    if (!kind) {
        file.Error(name + ": cannot tell the type of " + value.dump());
        return;
    }
    SetValue(material, name, *kind, value, file);
}
} // namespace

std::shared_ptr<Material> MaterialFile::Parse(std::string_view text, const std::string& file, const std::string& name) {
    const std::optional<AssetJson> json = AssetJson::Parse(text, file);
    if (!json) return nullptr;
    json->ReportUnknownKeys({"shader", "renderQueue", "properties"});
    const std::string shader = json->Get<std::string>("shader", "");
    if (shader.empty()) json->Error("no \"shader\"; the error shader draws this material");
    auto material = std::make_shared<Material>(shader.empty() ? nullptr : Shader::Find(shader));
    material->name = name;
    if (json->Has("renderQueue")) material->setRenderQueue(json->Get("renderQueue", -1));
    // value() returns a copy, which the const reference keeps alive to the end of the function. A
    // missing key gives an empty object, so the loop below does nothing.
    const nlohmann::json& properties = json->json().value("properties", nlohmann::json::object());
    if (!properties.is_object()) {
        json->Error("\"properties\" must be an object of named values");
        return material;
    }
    for (const auto& [key, value] : properties.items()) ReadProperty(*material, key, value, *json);
    return material;
}

} // namespace engine
