/*
 * Stores a link for a tile and opens it on touch through a static function that needs no tile of
 * its own. The address is tested when it is opened, not when it is stored.
 */
#include "game/services/AdsLink.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Registrar.h"
#include "game/services/AdsData.h"
#include "game/services/ParentalCheckManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(AdsLink, engine::Behaviour, t.Field("veryDisable", &AdsLink::veryDisable);
                     t.Field("parentalControl", &AdsLink::parentalControl);
                     t.Message("OnTouch", &AdsLink::OnTouch););

void AdsLink::OnEnable() {
    if (veryDisable) sceneObject().SetActive(false);
}

void AdsLink::setUrl(std::string url) {
    _url = std::move(url);
    // Cleared before the activation below, because OnEnable would hide the object again while the
    // flag is still true.
    veryDisable = false;
    sceneObject().SetActive(true);
}

void AdsLink::OnTouch() { OpenThroughGate(parentalControl.get(), _url); }

bool AdsLink::OpenThroughGate(ParentalCheckManager* gate, const std::string& url) {
    if (!AdsData::IsWebAddress(url)) {
        engine::Log::Warning("More-apps link refused: " + url);
        return false;
    }
    if (!gate) return engine::Application::OpenURL(url);
    // The link is captured by copy, since the answer may come after the caller's string is gone.
    // The true returned below only means that the question was put, not that a page was opened.
    gate->NewControl([url](bool pass) {
        if (pass) engine::Application::OpenURL(url);
    });
    return true;
}

} // namespace Marrowick::Wildmere
