/*
 * Drives the scene's light, sky, effect colour and object visibility from one state, _currentMode.
 * Two paths write these outputs: ApplyForced sets a finished look in a single call, while Switch
 * only stores start and end values and leaves Update to advance them frame by frame through
 * StepTransition. Both paths share SetLight, SetFxColor and SetNightLayer. Update steps only while
 * the mode is one of the two transitions, so setting Day or Night is enough to end one. Awake
 * publishes the instance and brings the scene to full day.
 */
#include "game/camera/DayCycleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioLink.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(DayCycleManager::Mode, {{"Day", DayCycleManager::Mode::Day},
                                        {"DayToNight", DayCycleManager::Mode::DayToNight},
                                        {"Night", DayCycleManager::Mode::Night},
                                        {"NightToDay", DayCycleManager::Mode::NightToDay}});

WM_REFLECT_RECORD(DayCycleManager::DayCycleDatas, t.Field("color", &DayCycleManager::DayCycleDatas::color);
                  t.Field("intensity", &DayCycleManager::DayCycleDatas::intensity););

WM_REFLECT_COMPONENT(DayCycleManager, engine::Behaviour,
                     t.Field("soundSwitchToDay", &DayCycleManager::soundSwitchToDay);
                     t.Field("soundSwitchToNight", &DayCycleManager::soundSwitchToNight);
                     t.Field("directionalByDay", &DayCycleManager::directionalByDay);
                     t.Field("gloabalByDay", &DayCycleManager::gloabalByDay);
                     t.Field("gradientUpDay", &DayCycleManager::gradientUpDay);
                     t.Field("gradientDownDay", &DayCycleManager::gradientDownDay);
                     t.Field("directionalByNight", &DayCycleManager::directionalByNight);
                     t.Field("gloabalByNight", &DayCycleManager::gloabalByNight);
                     t.Field("gradientUpNight", &DayCycleManager::gradientUpNight);
                     t.Field("gradientDownNight", &DayCycleManager::gradientDownNight);
                     t.Field("transitionTime", &DayCycleManager::transitionTime);
                     t.Field("directionalLight", &DayCycleManager::directionalLight);
                     t.Field("skyBoxNight", &DayCycleManager::skyBoxNight);
                     t.Field("skyBoxGradient", &DayCycleManager::skyBoxGradient);
                     t.Field("skyboxNightAlpha", &DayCycleManager::skyboxNightAlpha);
                     t.Field("fxDay", &DayCycleManager::fxDay);
                     t.Field("fxNight", &DayCycleManager::fxNight);
                     t.Field("fxMaterial", &DayCycleManager::fxMaterial);
                     t.Message("Switch", &DayCycleManager::Switch);
                     t.Message("ForceDay", &DayCycleManager::ForceDay);
                     t.Message("ForceNight", &DayCycleManager::ForceNight););

namespace {

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// Compares the object's own flag first, so asking for a state it already has causes no further
// SetActive call. Callers can therefore pass whole lists without checking each entry.
void SetVisible(engine::SceneObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

void SetAllVisible(const std::vector<engine::Ref<engine::SceneObject>>& list, bool active) {
    for (const auto& obj : list) SetVisible(obj.get(), active);
}

// Switches the entries whose index lies in [ceil(from * n), min(to, 1) * n),
// n the list's current length: the share of the list that this frame's share
// of the transition stands for. Destroyed entries are skipped.
void WalkList(const std::vector<engine::Ref<engine::SceneObject>>& list, float from, float to, bool active) {
    // One frame's `to` is the next frame's `from`, so while the list keeps its length each index
    // falls into exactly one frame's range. With 10 entries, 0.25 to 0.5 covers indices 3 and 4
    // (from ceil(2.5), below 5), and the next frame begins at 5.
    const float n = static_cast<float>(list.size());
    // The cap keeps the index inside the list when the last step overshoots 1. An empty list gives
    // an end of 0, so the loop does not run.
    const float end = std::min(to, 1.0f) * n;
    for (auto i = static_cast<std::size_t>(std::ceil(from * n)); static_cast<float>(i) < end; ++i) {
        SetVisible(list[i].get(), active);
    }
}

// Removes the first match only, so an object registered twice needs two calls. An object that is
// not in the list is ignored. Erasing keeps the order of the remaining entries, which is the order
// in which a transition switches them.
void Unregister(std::vector<engine::Ref<engine::SceneObject>>& list, engine::SceneObject* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it != list.end()) list.erase(it);
}

// The sky gradient drawn behind the scene: the scene's own renderer when it
// has one, else the engine's sky material.
std::shared_ptr<engine::Material> GradientMaterial(engine::Renderer* gradient) {
    return gradient ? gradient->material() : engine::RenderSettings::skybox();
}

} // namespace

std::string DayCycleManager::Name(Mode mode) { return engine::reflect::EnumNames<Mode>::Name(mode); }

void DayCycleManager::Awake() {
    _instance = this;
    // ForceDay does nothing when the mode is already Day. Starting from Night makes sure the day
    // look is really applied, also to objects registered before this point.
    _currentMode = Mode::Night;
    ForceDay();
}

void DayCycleManager::SetLight(float intensityDirectional, engine::Color colorDirectional, float intensityGlobal,
                               engine::Color colorGlobal, engine::Color skyBoxUp, engine::Color skyBoxDown) {
    if (engine::Light* light = directionalLight.get()) {
        light->intensity = intensityDirectional;
        light->color = colorDirectional;
    }
    // The engine's ambient light has no intensity of its own: it is folded into the colour.
    engine::RenderSettings::setAmbientLight({colorGlobal.r * intensityGlobal, colorGlobal.g * intensityGlobal,
                                             colorGlobal.b * intensityGlobal, colorGlobal.a});
    if (auto sky = GradientMaterial(skyBoxGradient.get())) {
        sky->SetColor("_Color", skyBoxUp);
        sky->SetColor("_Color2", skyBoxDown);
    }
}

void DayCycleManager::SetFxColor(const engine::Color& color) {
    if (fxMaterial) fxMaterial->setColor(color);
}

void DayCycleManager::SetNightLayer(bool active, float cutoff) {
    engine::Renderer* layer = skyBoxNight.get();
    if (!layer) return;
    SetVisible(&layer->sceneObject(), active);
    layer->material()->SetFloat("_Cutoff", cutoff);
}

// --- Forced changes ---

void DayCycleManager::ForceDay() {
    // A running NightToDay is not Day either, so a forced change in mid-transition is not ignored
    // but jumps straight to the end look.
    if (_currentMode != Mode::Day) ApplyForced(Mode::Day);
}

void DayCycleManager::ForceNight() {
    if (_currentMode != Mode::Night) ApplyForced(Mode::Night);
}

void DayCycleManager::ApplyForced(Mode mode) {
    const bool night = mode == Mode::Night;
    const DayCycleDatas& directional = night ? directionalByNight : directionalByDay;
    const DayCycleDatas& global = night ? gloabalByNight : gloabalByDay;
    SetLight(directional.intensity, directional.color, global.intensity, global.color,
             night ? gradientUpNight : gradientUpDay, night ? gradientDownNight : gradientDownDay);
    // Leaving the transition modes stops a running transition, because Update no longer steps it.
    // The stored start and end values go unused until the next Switch overwrites them.
    _currentMode = mode;
    _progression = 1.0f;
    SetAllVisible(_onlyNight, night);
    SetAllVisible(_onlyDay, !night);
    _skyboxNightAlpha = night ? skyboxNightAlpha : 1.0f;
    SetNightLayer(night, _skyboxNightAlpha);
    SetFxColor(night ? fxNight : fxDay);
}

// --- Transitions ---

void DayCycleManager::Switch() {
    if (_currentMode == Mode::Night) {
        AudioLink::Play(soundSwitchToDay);
        StartTransition(Mode::NightToDay);
    } else if (_currentMode == Mode::Day) {
        AudioLink::Play(soundSwitchToNight);
        StartTransition(Mode::DayToNight);
    }
}

// Copies the light and gradient settings, so changing them during a transition has no effect on
// it; the effect colours and the night cutoff are read afresh at each step. Nothing visible
// changes here: the next Update applies the first values.
void DayCycleManager::StartTransition(Mode mode) {
    const bool toDay = mode == Mode::NightToDay;
    FromToDirectional[0] = toDay ? directionalByNight : directionalByDay;
    FromToDirectional[1] = toDay ? directionalByDay : directionalByNight;
    FromToGlobal[0] = toDay ? gloabalByNight : gloabalByDay;
    FromToGlobal[1] = toDay ? gloabalByDay : gloabalByNight;
    gradientUp[0] = toDay ? gradientUpNight : gradientUpDay;
    gradientUp[1] = toDay ? gradientUpDay : gradientUpNight;
    gradientDown[0] = toDay ? gradientDownNight : gradientDownDay;
    gradientDown[1] = toDay ? gradientDownDay : gradientDownNight;
    _currentMode = mode;
    _progression = 0.0f;
}

void DayCycleManager::Update() {
    if (_currentMode == Mode::DayToNight || _currentMode == Mode::NightToDay) StepTransition(engine::Time::deltaTime());
}

void DayCycleManager::StepTransition(float dt) {
    const bool toDay = _currentMode == Mode::NightToDay;
    // p is the progress at the start of this frame and p2 at its end. With the default 2.5
    // seconds, a frame of 0.05 seconds adds 0.02.
    const float p = _progression;
    // The last frame applies the end values themselves, so a switch always
    // reaches the full day or night look.
    const float p2 = transitionTime > 0.0f ? p + dt / transitionTime : 1.0f;
    // Light and colours use the progress from the start of the frame, so the first step shows the
    // start values. When p is 0.99 and p2 is 1.01, `at` becomes 1 and the end values are applied.
    const float at = p2 >= 1.0f ? 1.0f : p;
    SetLight(Lerp(FromToDirectional[0].intensity, FromToDirectional[1].intensity, at),
             engine::Color::Lerp(FromToDirectional[0].color, FromToDirectional[1].color, at),
             Lerp(FromToGlobal[0].intensity, FromToGlobal[1].intensity, at),
             engine::Color::Lerp(FromToGlobal[0].color, FromToGlobal[1].color, at),
             engine::Color::Lerp(gradientUp[0], gradientUp[1], at),
             engine::Color::Lerp(gradientDown[0], gradientDown[1], at));
    SetFxColor(toDay ? engine::Color::Lerp(fxNight, fxDay, at) : engine::Color::Lerp(fxDay, fxNight, at));
    _progression = p2;

    // The cutoff follows p2, which may exceed 1; Lerp clamps it. Towards night with the default
    // 0.5, a p2 of 0.4 gives 1 + (0.5 - 1) * 0.4 = 0.8.
    _skyboxNightAlpha = toDay ? Lerp(skyboxNightAlpha, 1.0f, p2) : Lerp(1.0f, skyboxNightAlpha, p2);
    // The layer must be visible in both directions: it was hidden by day and has to fade in, or it
    // is still fading out.
    SetNightLayer(true, _skyboxNightAlpha);
    WalkList(_onlyDay, p, p2, toDay);
    WalkList(_onlyNight, p, p2, !toDay);

    if (p2 < 1.0f) return;
    // Settles the mode, so that Update stops stepping. The night layer is hidden only after
    // reaching day; at night it stays visible.
    _currentMode = toDay ? Mode::Day : Mode::Night;
    if (toDay) SetNightLayer(false, _skyboxNightAlpha);
}

// --- Day-only and night-only objects ---

void DayCycleManager::RegisterForDayOnly(engine::SceneObject* obj) {
    if (!obj) return;
    _onlyDay.emplace_back(obj);
    // During a transition a new object takes the state of the mode being approached at once,
    // without waiting for WalkList to reach its index.
    SetVisible(obj, _currentMode == Mode::Day || _currentMode == Mode::NightToDay);
}

void DayCycleManager::RegisterForNightOnly(engine::SceneObject* obj) {
    if (!obj) return;
    _onlyNight.emplace_back(obj);
    SetVisible(obj, _currentMode == Mode::DayToNight || _currentMode == Mode::Night);
}

void DayCycleManager::UnRegisterForDayOnly(engine::SceneObject* obj) { Unregister(_onlyDay, obj); }

void DayCycleManager::UnRegisterForNightOnly(engine::SceneObject* obj) { Unregister(_onlyNight, obj); }

} // namespace Marrowick::Wildmere
