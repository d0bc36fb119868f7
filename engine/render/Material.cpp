/*
 * Holds a shader together with named values that can be a number, colour, vector or texture slot.
 * Setters go through Set or TextureSlot, which may change the type stored under a name, and
 * getters convert between close types or fall back to a default. The shader fills in values for
 * names not yet set, and a null shader is replaced by the error shader, so shader_ can be used
 * without checks.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// A missing value and one of another type both give the fallback.
template <class T> T ValueOr(const MaterialValue* value, T fallback) {
    if (!value) return fallback;
    if (const T* v = std::get_if<T>(value)) return *v;
    return fallback;
}
} // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::errorShader()) {
    name = shader_->name();
    AddDefaults();
}

// Copies the property table, so later changes to either material's values do not reach the other,
// while shader and textures remain shared.
Material::Material(const Material& other)
    : name(other.name + " (Instance)"), shader_(other.shader_), properties_(other.properties_), queue_(other.queue_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::errorShader();
    AddDefaults();
}

void Material::AddDefaults() {
    // try_emplace leaves existing names alone, so values set earlier survive a change of shader,
    // as do those the new shader does not list.
    for (const auto& [key, value] : shader_->defaults()) properties_.try_emplace(key, value);
}

// A negative queue_ means no override, and the shader's queue applies.
int Material::renderQueue() const { return queue_ >= 0 ? queue_ : shader_->renderQueue(); }

bool Material::HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }

void Material::Set(std::string_view name, MaterialValue value) {
    auto it = properties_.find(name);
    if (it == properties_.end()) {
        properties_.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

const MaterialValue* Material::Get(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

void Material::SetFloat(std::string_view name, float value) { Set(name, value); }
float Material::GetFloat(std::string_view name) const {
    const MaterialValue* v = Get(name);
    if (const int* i = v ? std::get_if<int>(v) : nullptr) return static_cast<float>(*i);
    return ValueOr(v, 0.0f);
}
void Material::SetInt(std::string_view name, int value) { Set(name, value); }
int Material::GetInt(std::string_view name) const {
    const MaterialValue* v = Get(name);
    // Truncates toward zero: a stored 2.9 reads as 2.
    if (const float* f = v ? std::get_if<float>(v) : nullptr) return static_cast<int>(*f);
    return ValueOr(v, 0);
}
void Material::SetColor(std::string_view name, const Color& value) { Set(name, value); }
Color Material::GetColor(std::string_view name) const {
    const MaterialValue* v = Get(name);
    // Colours and vectors read as each other, component by component in r, g, b, a order.
    if (const Vector4* x = v ? std::get_if<Vector4>(v) : nullptr) return {x->x, x->y, x->z, x->w};
    return ValueOr(v, Color{0, 0, 0, 0});
}
void Material::SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
Vector4 Material::GetVector(std::string_view name) const {
    const MaterialValue* v = Get(name);
    if (const Color* c = v ? std::get_if<Color>(v) : nullptr) return {c->r, c->g, c->b, c->a};
    return ValueOr(v, Vector4(0.0f));
}

// Makes the slot if the name is absent or holds another type, which is then overwritten. Offset,
// scale and texture can thus be set in any order without losing one another.
TextureProperty& Material::TextureSlot(std::string_view name) {
    auto it = properties_.find(name);
    if (it == properties_.end() || !std::holds_alternative<TextureProperty>(it->second)) {
        Set(name, TextureProperty{});
        it = properties_.find(name);
    }
    return std::get<TextureProperty>(it->second);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlot(name).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return ValueOr(Get(name), TextureProperty{}).texture;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { TextureSlot(name).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    return ValueOr(Get(name), TextureProperty{}).offset;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { TextureSlot(name).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view name) const { return ValueOr(Get(name), TextureProperty{}).scale; }

} // namespace engine
