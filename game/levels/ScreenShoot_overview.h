#pragma once
// ScreenShoot_overview: takes the park's pictures, one at a time (a request
// while one is being taken is dropped).
//
// - PreparreScreenShoot(name, false): the park thumbnail, 512 x 512, drawn by
//   the overview camera on this object into SlotManager::NewThumbPath(name);
//   with true, into the assets folder's "lastScreenShoot.jpg" (authoring).
// - CharacterPicture(): a photo of the screen's size through the last active
//   and enabled camera of `toscreenshoot`, into the album folder as a new
//   GUID + ".png", then added to `galerie`. No such camera: no photo.
//
// Each picture is taken at the end of a frame, with the "UI" layer left out
// of the camera's culling mask (it stays left out), encoded as PNG (also in
// the ".jpg" files; readers go by content) and written atomically. A device
// that gives no pixels writes nothing and logs an error.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RenderTarget;
class Routine;
} // namespace engine

namespace Marrowick::Wildmere {

class Galerie;

class ScreenShoot_overview : public engine::Behaviour {
public:
    static constexpr int kThumbSide = 512;

    std::vector<engine::Ref<engine::Camera>> toscreenshoot;
    engine::Ref<Galerie> galerie;

    void PreparreScreenShoot(const std::string& levelName, bool levelNameIsPath);
    void CharacterPicture();
    /// True while no picture is being taken.
    bool ready() const { return _isScreenShootReady; }
    /// The culling mask of a picture: the 31 low layers without "UI".
    static int PictureMask();

protected:
    void Awake() override;

private:
    static engine::Routine Take(engine::Ref<ScreenShoot_overview> self, std::string destination,
                                engine::Ref<engine::Camera> camera, bool photo);
    engine::Camera* PhotoCamera() const;

    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTarget> _renderTexture;
    std::shared_ptr<engine::RenderTarget> _albumTexture;
    bool _isScreenShootReady = true;
};

} // namespace Marrowick::Wildmere
