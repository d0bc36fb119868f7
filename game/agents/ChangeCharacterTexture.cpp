/*
 * Subscribes to the building's character-enter event while enabled and re-dresses the arriving
 * character from the matching entries. The work goes down two levels of first children: the model
 * under the character, then the eyes under the model. A missing level is skipped without a
 * message.
 */
#include "game/agents/ChangeCharacterTexture.h"

#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/agents/DragCharacter.h"
#include "game/agents/InteractionWithCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(ChangeCharacterTexture::SwapDatas, t.Field("mesh", &ChangeCharacterTexture::SwapDatas::mesh);
                  t.Field("textureMain", &ChangeCharacterTexture::SwapDatas::textureMain);
                  t.Field("textureBump", &ChangeCharacterTexture::SwapDatas::textureBump);
                  t.Field("eyes", &ChangeCharacterTexture::SwapDatas::eyes);
                  t.Field("textureEyes", &ChangeCharacterTexture::SwapDatas::textureEyes);
                  t.Field("character", &ChangeCharacterTexture::SwapDatas::character););

WM_REFLECT_COMPONENT(ChangeCharacterTexture, engine::Behaviour, t.Field("datas", &ChangeCharacterTexture::datas););

namespace {
engine::SceneObject* FirstChild(const engine::SceneObject& object) {
    return object.children().empty() ? nullptr : object.children().front().get();
}

/// Sets `texture` as `property` of `object`'s own material and, with one, its mesh.
void Dress(engine::SceneObject* object, const std::shared_ptr<engine::Mesh>& mesh,
           std::initializer_list<std::pair<const char*, std::shared_ptr<engine::Texture>>> textures) {
    // Null stands for a missing child, so SwapTexture can pass the result of FirstChild unchecked.
    if (!object) return;
    if (auto* renderer = object->GetComponent<engine::Renderer>()) {
        if (std::shared_ptr<engine::Material> material = renderer->material()) {
            // Textures are handed over even when null, so an entry with an empty texture field
            // still calls SetTexture. The mesh below differs: a null one leaves the current mesh
            // in place.
            for (const auto& [property, texture] : textures) material->SetTexture(property, texture);
        }
    }
    if (auto* filter = object->GetComponent<engine::MeshFilter>(); filter && mesh) filter->sharedMesh = mesh;
}
} // namespace

void ChangeCharacterTexture::OnEnable() {
    // The reference is kept so that OnDisable unsubscribes from the same building that gave out
    // the listener id.
    _interaction = GetComponent<InteractionWithCharacter>();
    if (InteractionWithCharacter* interaction = _interaction.get())
        _listener = interaction->OnCharacterEnter.AddListener([this](DragCharacter* c) { SwapTexture(c); });
}

void ChangeCharacterTexture::OnDisable() {
    // The listener captures this component, so it must not stay subscribed once the component is
    // disabled.
    if (InteractionWithCharacter* interaction = _interaction.get()) interaction->OnCharacterEnter.RemoveListener(_listener);
}

void ChangeCharacterTexture::SwapTexture(DragCharacter* character) {
    if (!character) return;
    // The loop does not stop at the first match: two entries for one character are both applied in
    // list order, and the later one's textures win.
    for (const SwapDatas& entry : datas) {
        if (entry.character != character->character) continue;
        engine::SceneObject* model = FirstChild(character->sceneObject());
        Dress(model, entry.mesh, {{"_MainTex", entry.textureMain}, {"_BumpMap", entry.textureBump}});
        Dress(model ? FirstChild(*model) : nullptr, entry.eyes, {{"_MainTex", entry.textureEyes}});
    }
}

} // namespace Marrowick::Wildmere
