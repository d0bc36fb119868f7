// Registration of the rendering components, records and enums, so
// templates and scenes can name them and their fields (asset fields by
// resource path, see RenderAssets.cpp; enums by name), and the colour
// binding that lets animation clips drive a MeshRenderer's material colour
// (a clip's colour "name" is the material property; "color" means "_Color").
#include <string_view>

#include "engine/anim/ColorBindings.h"
#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureSampling.h"

namespace engine {

// The strings are the names data uses, so a C++ enumerator can be renamed freely while its string
// stays the same. A new enumerator needs an entry here before data can name it.
WM_REFLECT_ENUM(CameraClearFlags, {{"Skybox", CameraClearFlags::Skybox},
                                   {"SolidColor", CameraClearFlags::SolidColor},
                                   {"Depth", CameraClearFlags::Depth},
                                   {"Nothing", CameraClearFlags::Nothing}});
WM_REFLECT_ENUM(LightType, {{"Directional", LightType::Directional}});
WM_REFLECT_ENUM(FilterMode, {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
WM_REFLECT_ENUM(WrapMode, {{"Repeat", WrapMode::Repeat}, {"Clamp", WrapMode::Clamp}});
WM_REFLECT_ENUM(ParticleSystemSimulationSpace,
                {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
WM_REFLECT_ENUM(ParticleSystemAnimationMode,
                {{"Grid", ParticleSystemAnimationMode::Grid}, {"Sprites", ParticleSystemAnimationMode::Sprites}});
// World and Local are also names of ParticleSystemSimulationSpace above, but the two lists are
// separate; View exists only in this one.
WM_REFLECT_ENUM(ParticleSystemRenderSpace, {{"View", ParticleSystemRenderSpace::View},
                                            {"World", ParticleSystemRenderSpace::World},
                                            {"Local", ParticleSystemRenderSpace::Local}});

// A record is a plain value without a base class, unlike the components below. The four stored
// fields describe it completely, since xMax, yMax and center are computed from them.
WM_REFLECT_RECORD(Rect, t.Field("x", &Rect::x); t.Field("y", &Rect::y); t.Field("width", &Rect::width);
                  t.Field("height", &Rect::height););

// The key differs from the member: data says "mesh" for sharedMesh. Changing the key would break
// existing data, while changing the member's name would not.
WM_REFLECT_COMPONENT(MeshFilter, Component, t.Field("mesh", &MeshFilter::sharedMesh););
// Data can give materials in two ways: "materials" refers to the member sharedMaterials directly,
// while "sharedMaterial" goes through the getter and setter, so any work the setter does also
// happens when data is applied.
WM_REFLECT_COMPONENT(Renderer, Behaviour, t.Field("materials", &Renderer::sharedMaterials);
                     t.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial););
// Adds no keys of its own; the material keys are registered on Renderer, which is named here as
// the base.
WM_REFLECT_COMPONENT(MeshRenderer, Renderer);
WM_REFLECT_COMPONENT(ParticleSystemRenderer, Renderer, t.Field("alignment", &ParticleSystemRenderer::alignment););

// Three of these fields steer RenderSystem. Cameras are drawn by ascending "depth", which is a
// drawing order and not a distance; "cullingMask" is combined with the layers of the current pass;
// and a camera with a "targetTexture" draws into that image instead of the screen.
WM_REFLECT_COMPONENT(Camera, Behaviour, t.Field("orthographic", &Camera::orthographic);
                     t.Field("orthographicSize", &Camera::orthographicSize);
                     t.Field("fieldOfView", &Camera::fieldOfView);
                     t.Field("nearClipPlane", &Camera::nearClipPlane);
                     t.Field("farClipPlane", &Camera::farClipPlane);
                     t.Field("cullingMask", &Camera::cullingMask);
                     t.Field("depth", &Camera::depth);
                     t.Field("clearFlags", &Camera::clearFlags);
                     t.Field("backgroundColor", &Camera::backgroundColor);
                     t.Field("rect", &Camera::rect);
                     t.Field("targetTexture", &Camera::targetTexture););

// "type" names the component itself in data, so the light's type is "lightType".
WM_REFLECT_COMPONENT(Light, Behaviour, t.Field("lightType", &Light::type); t.Field("color", &Light::color);
                     t.Field("intensity", &Light::intensity););

// The group headings below are only comments: the keys form one flat list, so each must be unique
// within the component. That is why the switches for emission, shape and texture sheet have
// separate names instead of a shared "enabled".
WM_REFLECT_COMPONENT(ParticleSystem, Behaviour,
                     // Main.
                     t.Field("duration", &ParticleSystem::duration);
                     t.Field("looping", &ParticleSystem::looping);
                     t.Field("playOnAwake", &ParticleSystem::playOnAwake);
                     t.Field("startLifetime", &ParticleSystem::startLifetime);
                     t.Field("startSpeed", &ParticleSystem::startSpeed);
                     t.Field("startSize", &ParticleSystem::startSize);
                     t.Field("startColor", &ParticleSystem::startColor);
                     t.Field("startRotation3D", &ParticleSystem::startRotation3D);
                     t.Field("startRotation3DRange", &ParticleSystem::startRotation3DRange);
                     t.Field("gravityModifier", &ParticleSystem::gravityModifier);
                     t.Field("simulationSpace", &ParticleSystem::simulationSpace);
                     t.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
                     t.Field("maxParticles", &ParticleSystem::maxParticles);
                     t.Field("randomSeed", &ParticleSystem::randomSeed);
                     // Emission.
                     t.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
                     t.Field("rateOverTime", &ParticleSystem::rateOverTime);
                     // Shape.
                     t.Field("shapeEnabled", &ParticleSystem::shapeEnabled);
                     t.Field("boxSize", &ParticleSystem::boxSize);
                     // Texture sheet.
                     t.Field("textureSheetEnabled", &ParticleSystem::textureSheetEnabled);
                     t.Field("sheetMode", &ParticleSystem::sheetMode);
                     t.Field("sheetTilesX", &ParticleSystem::sheetTilesX);
                     t.Field("sheetTilesY", &ParticleSystem::sheetTilesY);
                     t.Field("sheetCycles", &ParticleSystem::sheetCycles);
                     t.Field("sheetRandomRow", &ParticleSystem::sheetRandomRow);
                     t.Field("sheetRandomStartFrame", &ParticleSystem::sheetRandomStartFrame);
                     t.Field("sheetSprites", &ParticleSystem::sheetSprites););

namespace {
// Maps the clip's short name to the shader property: "color" gives "_Color", while "_Color2"
// passes through unchanged. In the second case the result views the caller's characters, so it
// must not outlive them.
std::string_view MaterialColorName(std::string_view property) { return property == "color" ? "_Color" : property; }

// The constant exists to run the registration during static initialisation; its value is not used.
// The three functions work as a set: the first finds the component on an object, and the other two
// read and write a colour on the component it found.
const bool kColorBinding = [] {
    ColorBindings::Register(
        "MeshRenderer",
        {[](SceneObject& o) -> Component* { return o.GetComponent<MeshRenderer>(); },
         [](Component& c, std::string_view property) {
             // The cast is unchecked and relies on the component being the MeshRenderer found by
             // the first function. Reading goes through the shared material, so sampling a colour
             // does not give the renderer its own copy. Without a material the result is a default
             // Color.
             const auto material = static_cast<MeshRenderer&>(c).sharedMaterial();
             return material ? material->GetColor(MaterialColorName(property)) : Color{};
         },
         // The renderer's own copy, so other renderers sharing the material keep their colour.
         [](Component& c, std::string_view property, const Color& value) {
             static_cast<MeshRenderer&>(c).material()->SetColor(MaterialColorName(property), value);
         }});
    return true;
}();
} // namespace

} // namespace engine
