#pragma once
// Galerie: the photo album viewer. It lists the photos (".png") of the album
// folder (persistent data folder + "/album/") in name order, adds new ones as
// they are taken (UpdateImage), shows one at a time in `rawImage`, and keeps
// only the shown photo and its two neighbours decoded in memory.
//
// `galerie_access` is pressable only while there are photos; `BT_prev` only
// off the first photo, `BT_next` only before the last. With no photo left the
// album panel `GO_galerie` hides and the mode buttons `BTS_Mode` show. A
// photo that cannot be decoded stays listed and shows nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RawImage;
class Texture2D;
} // namespace engine

namespace Marrowick::Wildmere {

class Galerie : public engine::Behaviour {
public:
    struct PImages {
        /// Null while not in memory.
        std::shared_ptr<engine::Texture2D> imgTexture;
        std::string imgPath;
        int id = 0;
    };

    static std::string AlbumPath();

    engine::Ref<engine::Button> galerie_access;
    engine::Ref<engine::Button> BT_next;
    engine::Ref<engine::Button> BT_prev;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::SceneObject> GO_galerie;
    engine::Ref<engine::SceneObject> BTS_Mode;

    std::string path;
    int currentID = 0;
    std::vector<PImages> img;

    void Next();
    void Prev();
    void RemoveImage();
    void UpateRenderer();
    void UpdateImage(const std::string& pathDestination);
    /// The window: `from` = -1 updates it all, else the index before a step.
    void UpdateTexture(int from);

protected:
    void Awake() override;

private:
    void ClampAndSetButtons();
    void Decode(std::size_t index);
    void Free(std::size_t index);
    /// Decodes or frees `index` when it lies in the list.
    void Touch(int index, bool decode);
    void Step(int by);
};

} // namespace Marrowick::Wildmere
