/*
 * Renders a camera into an off-screen target and writes the result as a PNG file.
 * PreparreScreenShoot and CharacterPicture choose camera and destination, clear the ready flag and
 * start Take, which does the rendering at the end of the frame and sets the flag again. Both kinds
 * share that one flag, so a thumbnail in progress also blocks a photo.
 */
#include "game/levels/ScreenShoot_overview.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/levels/Galerie.h"
#include "game/levels/Guid.h"
#include "game/levels/SlotManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ScreenShoot_overview, engine::Behaviour,
                     t.Field("toscreenshoot", &ScreenShoot_overview::toscreenshoot);
                     t.Field("galerie", &ScreenShoot_overview::galerie);
                     t.Message("CharacterPicture", &ScreenShoot_overview::CharacterPicture););

void ScreenShoot_overview::Awake() {
    _camera = GetComponent<engine::Camera>();
    _renderTexture = engine::RenderTarget::Create(kThumbSide, kThumbSide);
    // Has the screen size found in Awake; a later change of the window size does not remake it.
    _albumTexture = engine::RenderTarget::Create(engine::Screen::width(), engine::Screen::height());
}

int ScreenShoot_overview::PictureMask() {
    const int ui = engine::LayerMask::NameToLayer("UI");
    const int low31 = 0x7FFFFFFF;
    // Layers 0 to 30 are kept; UI on layer 5, say, turns 0x7FFFFFFF into 0x7FFFFFDF. The range
    // check keeps the shift valid when the index is negative or 31.
    return ui >= 0 && ui < 31 ? low31 & ~(1 << ui) : low31;
}

void ScreenShoot_overview::PreparreScreenShoot(const std::string& levelName, bool levelNameIsPath) {
    if (!_isScreenShootReady || !_camera) return;
    // Cleared here and not in Take, so a second request in the same frame is already refused.
    _isScreenShootReady = false;
    const std::string destination = levelNameIsPath ? engine::Application::dataPath() + "/lastScreenShoot.jpg"
                                                    : SlotManager::NewThumbPath(levelName);
    StartRoutine(Take(this, destination, _camera, false));
}

engine::Camera* ScreenShoot_overview::PhotoCamera() const {
    engine::Camera* chosen = nullptr;
    for (const auto& camera : toscreenshoot) {
        // No break: a later active camera replaces an earlier one.
        if (camera && camera->isActiveAndEnabled()) chosen = camera.get();
    }
    return chosen;
}

void ScreenShoot_overview::CharacterPicture() {
    engine::Camera* camera = PhotoCamera();
    if (!_isScreenShootReady || !camera) return;
    _isScreenShootReady = false;
    engine::Files::CreateDirectory(Galerie::AlbumPath());
    StartRoutine(Take(this, Galerie::AlbumPath() + Guid::NewText() + ".png", camera, true));
}

engine::Routine ScreenShoot_overview::Take(engine::Ref<ScreenShoot_overview> self, std::string destination,
                                           engine::Ref<engine::Camera> camera, bool photo) {
    co_await engine::EndOfFrame{};
    std::optional<engine::PngImage> image;
    if (engine::Camera* c = camera.get()) {
        std::shared_ptr<engine::RenderTarget> target = photo ? self->_albumTexture : self->_renderTexture;
        const std::shared_ptr<engine::RenderTarget> previous = c->targetTexture;
        c->cullingMask = PictureMask();
        c->targetTexture = target;
        c->Render();
        // Put back before anything is read, so the camera draws to its former target again; target
        // keeps the rendered pixels.
        c->targetTexture = previous;
        image = target->ReadImage();
    }
    bool written = false;
    if (image) {
        written = engine::Files::WriteAtomic(destination, engine::Png::Encode(*image));
        if (written) engine::Log::Info("New screenshot at: \n" + destination);
    } else {
        engine::Log::Error("Screenshot not taken (no camera or no pixels): " + destination);
    }
    // Reached after a failed picture too, or no further picture could be taken.
    self->_isScreenShootReady = true;
    if (photo && written && self->galerie) self->galerie->UpdateImage(destination);
}

} // namespace Marrowick::Wildmere
