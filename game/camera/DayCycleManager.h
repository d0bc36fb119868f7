#pragma once
// DayCycleManager: the look of day and night, one per scene (static
// `instance`). It owns the directional light, the ambient light, the two
// colours of the sky gradient, the night sky layer that fades in over it, the
// colour of a material shared by effects, and the visibility of the objects
// that exist only by day or only by night.
//
// Usual order: created with the scene, it forces full day at once; the
// day/night button calls Switch(), which runs a timed transition (every value
// interpolated, the day-only and night-only objects switched a few at a time
// in list order); entering edit mode and loading a level call ForceDay() or
// ForceNight(), which apply the end state at once and stop a transition.
// Day-only and night-only objects come and go through RegisterFor... /
// UnRegisterFor... (OnlyDayOrNightWatcher does this for a subtree).
//
// Scene setup expected: the sky gradient's material offers the colours
// "_Color" (upper) and "_Color2" (lower), the night layer's the float
// "_Cutoff". Any scene reference left unset is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Material;
class Renderer;
class SceneObject;
class SoundClip;
} // namespace engine

namespace Marrowick::Wildmere {

class DayCycleManager final : public engine::Behaviour {
public:
    enum class Mode : std::int32_t { Day = 0, DayToNight = 1, Night = 2, NightToDay = 3 };

    /// One light setting: a colour (RGBA 0..1) and an intensity (>= 0).
    struct DayCycleDatas {
        engine::Color color{1, 1, 1, 1};
        float intensity = 1.0f;
    };

    /// The scene's manager; null before one is created and once it is destroyed.
    static DayCycleManager* instance() { return _instance.get(); }

    // --- Settings (scene data) ---
    /// Played when a transition to day / to night starts.
    std::shared_ptr<engine::SoundClip> soundSwitchToDay;
    std::shared_ptr<engine::SoundClip> soundSwitchToNight;
    /// Directional and ambient light, upper and lower sky colours by day.
    DayCycleDatas directionalByDay{{1.0f, 0.96f, 0.88f, 1.0f}, 1.0f};
    DayCycleDatas gloabalByDay{{0.45f, 0.47f, 0.52f, 1.0f}, 1.0f};
    engine::Color gradientUpDay{0.55f, 0.76f, 0.96f, 1.0f};
    engine::Color gradientDownDay{0.93f, 0.96f, 0.99f, 1.0f};
    /// The same by night.
    DayCycleDatas directionalByNight{{0.45f, 0.55f, 0.9f, 1.0f}, 0.35f};
    DayCycleDatas gloabalByNight{{0.12f, 0.15f, 0.3f, 1.0f}, 1.0f};
    engine::Color gradientUpNight{0.02f, 0.04f, 0.16f, 1.0f};
    engine::Color gradientDownNight{0.1f, 0.14f, 0.32f, 1.0f};
    /// Length of a transition in seconds (> 0; anything else ends it at once).
    float transitionTime = 2.5f;
    engine::Ref<engine::Light> directionalLight;
    /// The night sky layer (float "_Cutoff") and the sky gradient ("_Color", "_Color2").
    engine::Ref<engine::Renderer> skyBoxNight;
    engine::Ref<engine::Renderer> skyBoxGradient;
    /// "_Cutoff" of the night layer at full night (1 at full day), 0..1.
    float skyboxNightAlpha = 0.5f;
    /// Main colour of fxMaterial by day and by night.
    engine::Color fxDay{1, 1, 1, 1};
    engine::Color fxNight{0.45f, 0.5f, 0.8f, 1.0f};
    std::shared_ptr<engine::Material> fxMaterial;

    Mode currentMode() const { return _currentMode; }
    /// Progress 0..1 through the running transition (1 once forced).
    float progression() const { return _progression; }

    /// From Day starts DayToNight, from Night starts NightToDay; nothing during a transition.
    void Switch();
    /// Full day / full night at once; nothing when already there.
    void ForceDay();
    void ForceNight();
    /// Adds `obj` to the day-only / night-only list and gives it the visibility
    /// of the current mode. Null is ignored.
    void RegisterForDayOnly(engine::SceneObject* obj);
    void RegisterForNightOnly(engine::SceneObject* obj);
    /// Takes `obj` off the list; its visibility is left as it is.
    void UnRegisterForDayOnly(engine::SceneObject* obj);
    void UnRegisterForNightOnly(engine::SceneObject* obj);
    /// Applies one light setting: directional light, ambient light (colour
    /// scaled by its intensity) and the sky gradient's two colours.
    void SetLight(float intensityDirectional, engine::Color colorDirectional, float intensityGlobal,
                  engine::Color colorGlobal, engine::Color skyBoxUp, engine::Color skyBoxDown);

    /// The mode's name ("Day", "Night"...), for logs and the state dump.
    static std::string Name(Mode mode);

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyForced(Mode mode);
    void StartTransition(Mode mode);
    void SetFxColor(const engine::Color& color);
    void SetNightLayer(bool active, float cutoff);
    void StepTransition(float dt);

    std::vector<engine::Ref<engine::SceneObject>> _onlyDay;
    std::vector<engine::Ref<engine::SceneObject>> _onlyNight;
    Mode _currentMode = Mode::Night;
    float _progression = 1.0f;
    /// Start [0] and end [1] of the running transition.
    DayCycleDatas FromToDirectional[2];
    DayCycleDatas FromToGlobal[2];
    engine::Color gradientUp[2];
    engine::Color gradientDown[2];
    float _skyboxNightAlpha = 1.0f;
    static inline engine::Ref<DayCycleManager> _instance;
};

} // namespace Marrowick::Wildmere
