#pragma once
// SearchAdInfos: one further advertisement on the more-apps page, on the
// same object as DownloadData. When it starts it hides its Image and Button
// and asks `webPage` + "?platform=android" (in debug mode the file
// `debugPage` in the assets folder) for two non-empty lines: the picture's
// address, then the link. Both must be web addresses (AdsData::IsWebAddress;
// in debug mode the picture is a file of the assets folder). The picture is
// fetched within AdsData::kImageLimits, decoded defensively (AdImage), and
// the object is scaled to its proportions inside `originalScale`.
//
// It appears (Image and Button enabled) once both its picture is ready, no
// earlier than one second after the scene loaded, and SetReady() was called
// (by DownloadData when the tiles are placed), in either order. Pressed
// (OnTouch), it opens the link behind `parentalControl` when one is set.
// Any other answer, or no server, leaves it hidden.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Routine;
class Sprite;
class Texture2D;
} // namespace engine

namespace Marrowick::Wildmere {

class ParentalCheckManager;

class SearchAdInfos : public engine::Behaviour {
public:
    /// Empty: AdsData::AdPath() when the component starts.
    std::string webPage;
    std::string debugPage;
    bool debug = false;
    engine::Ref<ParentalCheckManager> parentalControl;

    const std::string& Link() const { return adLink; }
    bool IsDebug() const { return !debugPage.empty() && debug; }
    bool ready() const { return isReady; }
    void SetReady();
    void WaitForDownLoad();
    void OnTouch();

    /// The scale that fits a width x height picture inside `frame`.
    static engine::Vector3 FitScale(engine::Vector3 frame, int width, int height);

protected:
    void Start() override;

private:
    static engine::Routine Fetch(engine::Ref<SearchAdInfos> self, std::string address);
    static engine::Routine LoadPicture(engine::Ref<SearchAdInfos> self);
    /// Takes the two lines of the answer; false when it is not exactly two
    /// acceptable lines.
    bool ReadAnswer(std::string_view text);

    std::string adLink;
    std::string adLinkImage;
    std::shared_ptr<engine::Texture2D> tex;
    std::shared_ptr<engine::Sprite> pSprite;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Image> pImage;
    engine::Ref<engine::Button> pButton;
    bool receiveReady = false;
    bool isReady = false;
};

} // namespace Marrowick::Wildmere
