/*
 * Decides at scene start whether to show the rating prompt, then walks the player through its
 * pages. Start compares the stored counter with the wait chosen by the last way of closing. Button
 * words arrive at the response methods, which switch pages, close the prompt or leave the game
 * through LeaveGame. Every way of closing passes through Shown, which records the outcome that the
 * next Start reads.
 */
#include "game/services/RateMe.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/Url.h"
#include "engine/reflect/Registrar.h"
#include "game/services/ParentalCheckManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RateMe, engine::Behaviour, t.Field("storePageGoogle", &RateMe::storePageGoogle);
                     t.Field("controlParental", &RateMe::controlParental);
                     t.Field("container", &RateMe::container); t.Field("firstPopUp", &RateMe::firstPopUp);
                     t.Field("delayedPopUp", &RateMe::delayedPopUp);
                     t.Field("remindLaterPopUp", &RateMe::remindLaterPopUp);
                     t.Field("emailAddress", &RateMe::emailAddress); t.Field("subject", &RateMe::subject);
                     t.Field("text", &RateMe::text); t.Field("rateMe", &RateMe::rateMe);
                     t.Field("feedback", &RateMe::feedback); t.Field("enjoy", &RateMe::enjoy);
                     t.Message("DelayRateMe", &RateMe::DelayRateMe);
                     t.Message("EnjoyResponse", &RateMe::EnjoyResponse);
                     t.Message("FeedBackResponse", &RateMe::FeedBackResponse);
                     t.Message("RateMeResponse", &RateMe::RateMeResponse););

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

// Replaces each '+' in the escaped text with %20, so "a b", escaped as "a+b", ends as "a%20b".
std::string MailEscape(std::string_view text) {
    std::string escaped;
    for (char c : engine::Url::Escape(text)) {
        if (c == '+') escaped += "%20";
        else escaped += c;
    }
    return escaped;
}
} // namespace

void RateMe::Start() {
    using engine::StoredSettings;
    const int shown = StoredSettings::GetInt(kShownKey);
    const int counter = StoredSettings::GetInt(kCounterKey);
    int wait = 0;
    switch (shown) {
    case static_cast<int>(WaitPopUp::FIRST): wait = firstPopUp; break;
    case static_cast<int>(WaitPopUp::DELAYED): wait = delayedPopUp; break;
    case static_cast<int>(WaitPopUp::LATER): wait = remindLaterPopUp; break;
    // Returns before the counter is touched, so nothing is written once the prompt is disabled.
    case static_cast<int>(WaitPopUp::NEVER): return;
    default: StartRateMe(); return;
    }
    // With the default waits and no stored keys, the counter goes from 0 to 7 over seven starts
    // and the eighth shows the prompt. Later waits begin at 1: after DELAYED with a wait of 2, the
    // first start raises the counter to 2 and the second shows the prompt.
    if (counter >= wait) {
        StartRateMe();
        return;
    }
    StoredSettings::SetInt(kCounterKey, counter + 1);
    StoredSettings::Save();
}

void RateMe::StartRateMe() {
    // Not saved here; the Save in HideRateMe covers this value.
    engine::StoredSettings::SetInt(kCounterKey, 1);
    Show(container, true);
    Show(enjoy, true);
    Show(rateMe, false);
    Show(feedback, false);
}

void RateMe::HideRateMe() {
    Show(container, false);
    Show(rateMe, false);
    Show(feedback, false);
    Show(enjoy, false);
    engine::StoredSettings::Save();
}

// The outcome is set before HideRateMe because that method saves; the new value and the reset
// counter are then stored together.
void RateMe::Shown(WaitPopUp how) {
    engine::StoredSettings::SetInt(kShownKey, static_cast<int>(how));
    HideRateMe();
}

void RateMe::DelayRateMe() { Shown(WaitPopUp::DELAYED); }
void RateMe::RemindLater() { Shown(WaitPopUp::LATER); }
void RateMe::DisableRateMe() { Shown(WaitPopUp::NEVER); }

// "yes" and "no" only swap the page inside the container and store nothing; only "quit" closes the
// prompt.
void RateMe::EnjoyResponse(std::string response) {
    if (response == "quit") {
        DelayRateMe();
    } else if (response == "no") {
        Show(feedback, true);
        Show(enjoy, false);
    } else if (response == "yes") {
        Show(rateMe, true);
        Show(enjoy, false);
    }
}

// "quit" brings the prompt back after delayedPopUp starts, while "no" ends it for good.
void RateMe::FeedBackResponse(std::string response) {
    if (response == "quit") DelayRateMe();
    else if (response == "no") DisableRateMe();
    else if (response == "yes") LeaveGame(&RateMe::SendEmail);
}

void RateMe::RateMeResponse(std::string response) {
    if (response == "quit") DelayRateMe();
    else if (response == "no") DisableRateMe();
    else if (response == "later") RemindLater();
    else if (response == "yes") LeaveGame(&RateMe::StorePage);
}

// Taking the method as a pointer lets the mail and the store page share one path through the gate.
// With a gate the prompt stays open until the right answer is given.
void RateMe::LeaveGame(void (RateMe::*open)(bool)) {
    ParentalCheckManager* gate = controlParental.get();
    if (!gate) {
        (this->*open)(true);
        return;
    }
    // The gate may keep the callback longer than this component lives, so the lambda holds a Ref
    // and does nothing once it reads null, instead of using a dangling `this`.
    engine::Ref<RateMe> self(this);
    gate->NewControl([self, open](bool pass) {
        if (RateMe* me = self.get()) (me->*open)(pass);
    });
}

std::string RateMe::MailAddress(std::string_view address, std::string_view subject, std::string_view body) {
    return "mailto:" + std::string(address) + "?subject=" + MailEscape(subject) + "&body=" + MailEscape(body);
}

void RateMe::SendEmail(bool pass) {
    // Without a pass the prompt and its settings stay as they are.
    if (!pass) return;
    engine::Application::OpenURL(MailAddress(emailAddress, subject, text));
    DisableRateMe();
}

void RateMe::StorePage(bool pass) {
    if (!pass) return;
    engine::Application::OpenURL(storePageGoogle);
    // Opening the page counts as a final answer, so the prompt is closed as NEVER and does not
    // return.
    DisableRateMe();
}

} // namespace Marrowick::Wildmere
