/*
 * Runs two web requests in a row: Start launches Fetch, which passes the answer to ReadAnswer and,
 * if that accepts it, awaits LoadPicture. The result is held back by two flags, isReady from
 * LoadPicture and receiveReady from SetReady; both setters call WaitForDownLoad, so whichever
 * comes second reveals the widgets. A failed step ends the chain with isReady still false, which
 * keeps the object hidden and OnTouch without effect.
 */
#include "game/services/SearchAdInfos.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/AdImage.h"
#include "game/services/AdsData.h"
#include "game/services/AdsLink.h"
#include "game/services/ParentalCheckManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(SearchAdInfos, engine::Behaviour, t.Field("webPage", &SearchAdInfos::webPage);
                     t.Field("debugPage", &SearchAdInfos::debugPage); t.Field("debug", &SearchAdInfos::debug);
                     t.Field("parentalControl", &SearchAdInfos::parentalControl);
                     t.Message("OnTouch", &SearchAdInfos::OnTouch););

namespace {
std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The min turns "no newline found" into the end of the text, so the last line needs no
    // terminator; from then becomes size + 1 and ends the loop. For "a\n\nb" the empty middle line
    // is dropped and the result is "a" and "b".
    while (from <= text.size()) {
        const std::size_t at = std::min(text.find('\n', from), text.size());
        if (at > from) lines.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    return lines;
}
} // namespace

void SearchAdInfos::Start() {
    pImage = GetComponent<engine::Image>();
    pButton = GetComponent<engine::Button>();
    // Taken before LoadPicture changes the scale, because FitScale must start from the authored
    // frame.
    originalScale = transform().localScale();
    if (pImage) pImage->setEnabled(false);
    if (pButton) pButton->setEnabled(false);
    if (webPage.empty()) webPage = AdsData::AdPath();
    // Debug mode ignores webPage; outside it, an address still empty after the AdPath fallback
    // starts no request.
    if (IsDebug()) StartRoutine(Fetch(this, "file://" + engine::Application::dataPath() + "/" + debugPage));
    else if (!webPage.empty()) StartRoutine(Fetch(this, webPage + "?platform=android"));
}

bool SearchAdInfos::ReadAnswer(std::string_view text) {
    const std::vector<std::string> lines = NonEmptyLines(text);
    if (lines.size() != 2) return false;
    adLinkImage = IsDebug() ? "file://" + engine::Application::dataPath() + "/" + lines[0] : lines[0];
    adLink = lines[1];
    const bool pictureOk = IsDebug() || AdsData::IsWebAddress(adLinkImage);
    if (!pictureOk || !AdsData::IsWebAddress(adLink)) {
        engine::Log::Warning("More-apps advertisement refused: " + lines[0] + " " + lines[1]);
        return false;
    }
    return true;
}

// Both parameters are taken by value so that they live in the coroutine frame; a reference to the
// string built in Start would dangle after the first co_await.
engine::Routine SearchAdInfos::Fetch(engine::Ref<SearchAdInfos> self, std::string address) {
    engine::WebRequest answer = engine::WebRequest::Get(address, AdsData::kListLimits);
    co_await engine::Until{[&answer] { return answer.isDone(); }};
    if (!answer.error().empty() || !self->ReadAnswer(answer.text())) co_return;
    co_await LoadPicture(self);
}

engine::Routine SearchAdInfos::LoadPicture(engine::Ref<SearchAdInfos> self) {
    engine::WebRequest picture = engine::WebRequest::Get(self->adLinkImage, AdsData::kImageLimits);
    co_await engine::Until{[&picture] { return picture.isDone(); }};
    std::string reason = picture.error();
    // Decode is skipped after a download error, and tex then stays null, so the one check below
    // covers both failures and reason describes either.
    if (reason.empty()) self->tex = AdImage::Decode(picture.bytes(), &reason);
    if (!self->tex) {
        engine::Log::Warning("More-apps advertisement picture refused: " + self->adLinkImage + " " + reason);
        co_return;
    }
    self->transform().setLocalScale(FitScale(self->originalScale, self->tex->width(), self->tex->height()));
    self->pSprite = engine::Sprite::Create(self->tex);
    if (self->pImage) self->pImage->sprite = self->pSprite;
    // Waits only for what is left of the first second: 0.4 s after the load it waits 0.6 s, and
    // after 1.3 s not at all.
    const float wait = 1.0f - engine::Time::timeSinceLevelLoad();
    if (wait > 0.0f) co_await engine::Seconds{wait};
    self->isReady = true;
    self->WaitForDownLoad();
}

engine::Vector3 SearchAdInfos::FitScale(engine::Vector3 frame, int width, int height) {
    if (width > height) frame.y *= static_cast<float>(height) / static_cast<float>(width);
    else frame.x *= static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    return frame;
}

void SearchAdInfos::SetReady() {
    receiveReady = true;
    WaitForDownLoad();
}

void SearchAdInfos::WaitForDownLoad() {
    if (!isReady || !receiveReady) return;
    if (pImage) pImage->setEnabled(true);
    if (pButton) pButton->setEnabled(true);
}

void SearchAdInfos::OnTouch() {
    if (isReady) AdsLink::OpenThroughGate(parentalControl.get(), adLink);
}

} // namespace Marrowick::Wildmere
