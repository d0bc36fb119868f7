#pragma once
// RateMe: the rating prompt. After a number of scene starts it asks whether
// the player enjoys the game, then offers the store page ("yes") or a
// feedback mail ("no"); leaving the game goes through `controlParental`
// when one is set.
//
// Schedule (StoredSettings, missing keys read 0): "shown" is how the prompt
// was last closed (WaitPopUp), "rateme" counts scene starts since it was last
// shown. At each start: "shown" NEVER stops; FIRST, DELAYED, LATER wait
// firstPopUp, delayedPopUp, remindLaterPopUp starts; any other value shows
// the prompt at once. Showing resets "rateme" to 1; otherwise it counts up.
// The settings are saved whenever the counter rises and whenever the prompt
// is hidden.
//
// The page buttons send "yes", "no", "quit" (and "later" on the rating
// page) to the response operations; other words do nothing.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class ParentalCheckManager;

class RateMe : public engine::Behaviour {
public:
    enum class WaitPopUp : int { FIRST = 0, DELAYED = 1, LATER = 2, NEVER = 3 };

    static constexpr std::string_view kShownKey = "shown";
    static constexpr std::string_view kCounterKey = "rateme";

    /// Settings (scene data).
    std::string storePageGoogle;
    engine::Ref<ParentalCheckManager> controlParental;
    engine::Ref<engine::SceneObject> container;
    int firstPopUp = 7;
    int delayedPopUp = 2;
    int remindLaterPopUp = 5;
    std::string emailAddress;
    std::string subject;
    std::string text;
    engine::Ref<engine::SceneObject> rateMe;
    engine::Ref<engine::SceneObject> feedback;
    engine::Ref<engine::SceneObject> enjoy;

    void StartRateMe();
    void HideRateMe();
    void DelayRateMe();
    void RemindLater();
    void DisableRateMe();
    void EnjoyResponse(std::string response);
    void FeedBackResponse(std::string response);
    void RateMeResponse(std::string response);
    void SendEmail(bool pass);
    void StorePage(bool pass);

    /// "mailto:" + address + "?subject=" + subject + "&body=" + body, the
    /// subject and body percent-escaped (spaces as %20, which mail programs
    /// read as spaces; a '+' would stay a plus sign).
    static std::string MailAddress(std::string_view address, std::string_view subject, std::string_view body);

protected:
    void Start() override;

private:
    void Shown(WaitPopUp how);
    /// Runs `open` with true at once without a gate; with one, asks it with
    /// `open` as the callback.
    void LeaveGame(void (RateMe::*open)(bool));
};

} // namespace Marrowick::Wildmere
