/*
 * Offers stateless helpers for animations, sounds, delays and directions. The animation overloads
 * all end in the one taking an object, a trigger and a flag, which tells keywords from trigger
 * names. The list form of PlaySound goes through the single-clip form, and both timers share
 * WaitGameTime.
 */
#include "game/services/GameActions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"

namespace Marrowick::Wildmere {

namespace {
bool EqualsIgnoringCase(std::string_view text, std::string_view keyword) {
    // Given both ends, std::equal also compares the lengths, so "disabled" does not match
    // "disable". The casts are needed because tolower is undefined for negative char values.
    return std::equal(text.begin(), text.end(), keyword.begin(), keyword.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Waits until `time` seconds of scaled clock have passed since its first step.
engine::Routine WaitGameTime(float time) {
    // The clock is checked once per frame, so a wait of 0.5 with frames of 0.2 ends at about 0.6;
    // a time of zero or less ends without waiting for a frame.
    const float start = engine::Time::time();
    while (engine::Time::time() - start < time) co_await engine::NextFrame{};
}
} // namespace

void GameActions::PlayAnimations(const DataEnum_Animation& toPlay) {
    PlayAnimations(toPlay.item.get(), toPlay.trigger, toPlay.forceEnabled);
}

void GameActions::PlayAnimations(const engine::Animator& a, std::string_view trigger) {
    PlayAnimations(&a.sceneObject(), trigger, true);
}

void GameActions::PlayAnimations(engine::SceneObject* gm, std::string_view trigger) {
    PlayAnimations(gm, trigger, true);
}

void GameActions::PlayAnimations(engine::SceneObject* gm, std::string_view trigger, bool forceEnabled) {
    if (!gm || gm->destroying()) return;
    engine::Animator* animator = gm->GetComponent<engine::Animator>();
    // Keywords are handled before forceEnabled, so "disable" never switches the object on first,
    // and they work without an Animator.
    if (EqualsIgnoringCase(trigger, "disable")) {
        gm->SetActive(false);
        return;
    }
    if (EqualsIgnoringCase(trigger, "enable")) {
        gm->SetActive(true);
        return;
    }
    if (forceEnabled) gm->SetActive(true);
    // Tested after the activation above, which may have just made the object active. Under an
    // inactive parent it still fails, and no trigger is set.
    if (animator && gm->activeInHierarchy()) animator->SetTrigger(trigger);
}

void GameActions::PlaySound(engine::SoundSource* s, const std::vector<std::shared_ptr<engine::SoundClip>>& clip,
                            bool random) {
    if (!random) {
        for (const auto& each : clip) PlaySound(s, each);
        return;
    }
    // An empty list must leave here, as it has no valid index to draw. The draw relies on Range
    // leaving out its upper bound: 3 clips give 0, 1 or 2.
    if (clip.empty()) return;
    PlaySound(s, clip[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clip.size())))]);
}

void GameActions::PlaySound(engine::SoundSource* s, const std::shared_ptr<engine::SoundClip>& clip) {
    if (!s || !clip) return;
    s->clip = clip;
    s->Play();
}

engine::Routine GameActions::Timer(float time, Action_Data endCB, std::shared_ptr<std::vector<std::any>> datas) {
    co_await WaitGameTime(time);
    if (endCB) endCB(datas);
}

engine::Routine GameActions::Timer(float time, std::function<void()> endCB) {
    co_await WaitGameTime(time);
    if (endCB) endCB();
}

// Each axis adds its own bit, so going from (0, 0, 0) to (3, 5, -2) gives EAST and NORTH combined.
// Height is ignored, and two points with equal x and z give 0.
Orientation GameActions::GetOrientation(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    int bits = 0;
    if (d.x < 0) bits |= static_cast<int>(Orientation::WEST);
    if (d.x > 0) bits |= static_cast<int>(Orientation::EAST);
    if (d.z < 0) bits |= static_cast<int>(Orientation::NORTH);
    if (d.z > 0) bits |= static_cast<int>(Orientation::SOUTH);
    return static_cast<Orientation>(bits);
}

} // namespace Marrowick::Wildmere
