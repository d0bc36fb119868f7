/*
 * Shows the album folder's photos one at a time and keeps only those near the current one decoded.
 * Awake lists the files through UpdateImage, the same path a new photo takes. Moving or deleting
 * changes currentID, then UpdateTexture adjusts the buttons, loads and frees textures, and
 * refreshes the display. The list img and currentID are shared by all these steps.
 */
#include "game/levels/Galerie.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(Galerie, engine::Behaviour, t.Field("galerie_access", &Galerie::galerie_access);
                     t.Field("BT_next", &Galerie::BT_next); t.Field("BT_prev", &Galerie::BT_prev);
                     t.Field("rawImage", &Galerie::rawImage); t.Field("GO_galerie", &Galerie::GO_galerie);
                     t.Field("BTS_Mode", &Galerie::BTS_Mode); t.Message("Next", &Galerie::Next);
                     t.Message("Prev", &Galerie::Prev); t.Message("RemoveImage", &Galerie::RemoveImage););

namespace {
void SetPressable(const engine::Ref<engine::Button>& button, bool pressable) {
    if (engine::Button* b = button.get()) b->interactable = pressable;
}
} // namespace

std::string Galerie::AlbumPath() { return engine::Application::persistentDataPath() + "/album/"; }

void Galerie::Awake() {
    currentID = 0;
    path = AlbumPath();
    SetPressable(galerie_access, false);
    img.clear();
    for (const auto& file : engine::Files::List(path, ".png")) UpdateImage(file.string());
    // The value -1 asks for a full pass, as there is no previous position to work from.
    UpdateTexture(-1);
}

void Galerie::ClampAndSetButtons() {
    const int count = static_cast<int>(img.size());
    // Also repairs the -1 left by deleting the first photo. With no photos the index is 0 and all
    // three buttons are off.
    currentID = std::clamp(currentID, 0, std::max(count - 1, 0));
    SetPressable(galerie_access, count > 0);
    SetPressable(BT_prev, currentID != 0);
    SetPressable(BT_next, currentID < count - 1);
}

void Galerie::Decode(std::size_t index) {
    PImages& photo = img[index];
    // A photo already decoded is left alone, so callers may ask repeatedly. One that fails keeps a
    // null texture and is tried again on a later request.
    if (photo.imgTexture) return;
    engine::Log::Info("Load texture " + std::to_string(photo.id));
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(photo.imgPath);
    std::string reason;
    const std::optional<engine::PngImage> image = bytes ? engine::Png::Decode(*bytes, &reason) : std::nullopt;
    if (!image) {
        engine::Log::Warning("Album photo not readable: " + photo.imgPath + " " + reason);
        return;
    }
    photo.imgTexture = engine::Texture2D::FromImage(*image);
}

void Galerie::Free(std::size_t index) {
    PImages& photo = img[index];
    if (!photo.imgTexture) return;
    engine::Log::Info("Unload texture " + std::to_string(photo.id));
    photo.imgTexture.reset();
}

void Galerie::Touch(int index, bool decode) {
    // Positions past either end are ignored, so callers can compute neighbours without testing for
    // the album's edges.
    if (index < 0 || index >= static_cast<int>(img.size())) return;
    if (decode) Decode(static_cast<std::size_t>(index));
    else Free(static_cast<std::size_t>(index));
}

void Galerie::UpdateImage(const std::string& pathDestination) {
    engine::Log::Info("Update Image " + pathDestination);
    const int n = static_cast<int>(img.size());
    img.push_back({nullptr, pathDestination, n});
    // The new photo is decoded at once only if it is among the first two or directly follows the
    // current one, or lies within that reach; others wait until the viewer comes near.
    if (n < 2 || currentID >= n - 1) Decode(static_cast<std::size_t>(n));
    engine::Log::Info("New Image in galery " + std::to_string(n) + " At " + pathDestination);
    ClampAndSetButtons();
}

void Galerie::UpdateTexture(int from) {
    if (img.empty()) {
        SetPressable(galerie_access, false);
        if (engine::SceneObject* panel = GO_galerie.get()) panel->SetActive(false);
        if (engine::SceneObject* modes = BTS_Mode.get()) modes->SetActive(true);
        if (engine::RawImage* shown = rawImage.get()) shown->texture.reset();
        return;
    }
    ClampAndSetButtons();
    if (from == -1) {
        // Keeps the current photo and its direct neighbours, and frees the rest.
        for (int i = 0; i < static_cast<int>(img.size()); ++i) Touch(i, std::abs(i - currentID) <= 1);
    } else {
        // Moving from 3 to 4 frees 2 and decodes 5, while 3 and 4 stay loaded. This arithmetic
        // holds only for moves of one.
        Touch(2 * from - currentID, false);
        Touch(2 * currentID - from, true);
    }
    UpateRenderer();
}

void Galerie::UpateRenderer() {
    engine::RawImage* shown = rawImage.get();
    if (!shown) return;
    // Cleared first, so an unreadable photo shows no texture instead of the previous picture.
    shown->texture.reset();
    if (!img.empty()) shown->texture = img[static_cast<std::size_t>(currentID)].imgTexture;
}

void Galerie::Step(int by) {
    if (img.empty()) return;
    const int from = currentID;
    currentID = std::clamp(currentID + by, 0, static_cast<int>(img.size()) - 1);
    // At either end the clamp leaves the index unchanged and nothing is reloaded.
    if (currentID != from) UpdateTexture(from);
}

void Galerie::Next() { Step(1); }
void Galerie::Prev() { Step(-1); }

void Galerie::RemoveImage() {
    if (img.empty()) return;
    const auto index = static_cast<std::size_t>(currentID);
    // A failed deletion is only logged; the photo leaves the list either way.
    if (!engine::Files::Delete(img[index].imgPath)) engine::Log::Warning("Album photo not deleted: " + img[index].imgPath);
    Free(index);
    img.erase(img.begin() + currentID);
    // Shows the photo before the deleted one. Deleting index 0 gives -1, which UpdateTexture
    // clamps to 0 if photos remain; otherwise it closes the panel. The full pass is needed because
    // later photos have shifted down by one.
    --currentID;
    UpdateTexture(-1);
}

} // namespace Marrowick::Wildmere
