#pragma once
// Material: a shader and the values of its named properties (float, int,
// colour, vector, texture with offset and scale). Common names: "_Color"
// (main colour), "_MainTex" (main texture), "_Color2" (second colour, e.g.
// the sky's horizon), "_Cutoff" (alpha-test threshold).
//
// Shared asset: hold by std::shared_ptr. Renderers share materials unless
// asked for their own copy (Renderer::material()). A new material starts with
// its shader's defaults; reading a property that was never set gives the zero
// value (0, black, no texture) and does not log.
//
// As a resource: Resources::Load<Material>("Materials/Grass") reads a JSON
// description (MaterialFile.h).
//
// Usual order: Material::Create("Standard") -> SetColor("_Color", c) /
// SetTexture("_MainTex", t) -> renderer.setSharedMaterial(m).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/MaterialValue.h"

namespace engine {

class Shader;
class Texture;

class Material {
public:
    /// Null shader: the error shader.
    explicit Material(std::shared_ptr<Shader> shader);
    /// A copy with the same shader and values, named "<name> (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// A material of the shader found by name (see Shader::Find).
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    /// Keeps the values already set and adds the new shader's missing defaults.
    void setShader(std::shared_ptr<Shader> shader);
    /// The queue drawn in: the value set, else the shader's.
    int renderQueue() const;
    /// -1 goes back to the shader's queue.
    void setRenderQueue(int queue) { queue_ = queue; }

    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    /// Keeps the property's offset and scale.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }
    /// "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    /// Every property by name.
    const std::map<std::string, MaterialValue, std::less<>>& properties() const { return properties_; }

private:
    void Set(std::string_view name, MaterialValue value);
    const MaterialValue* Get(std::string_view name) const;
    TextureProperty& TextureSlot(std::string_view name);
    void AddDefaults();

    std::shared_ptr<Shader> shader_;
    std::map<std::string, MaterialValue, std::less<>> properties_;
    int queue_ = -1;
};

} // namespace engine
