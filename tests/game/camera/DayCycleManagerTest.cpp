/*
 * Drives a DayCycleManager through a small running world and checks what it does to the light,
 * ambient colour, sky materials and registered objects. A scene struct builds the manager with
 * every reference set, and each test gets a fresh one through its fixture. Tests either jump to a
 * steady mode with the Force calls or start a timed fade with Switch and step frames until it
 * ends. The look at the end is compared with the day or night values held by the manager itself.
 * The later tests put a watcher on an object tree and check which children it registers with that
 * manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioLink.h"
#include "game/camera/DayCycleManager.h"
#include "game/camera/OnlyDayOrNightWatcher.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using Mode = DayCycleManager::Mode;
using engine::Color;

namespace {

// The scene constructor gives these two slots the names onlyDay and onlyNight, while the watcher
// tests put objects on them by number, so names and numbers have to stay paired.
constexpr int kDayLayer = 9;
constexpr int kNightLayer = 10;

// The checks are non-fatal, so one call reports every channel that is off rather than stopping at
// the first.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Alpha is left out of the scaling. The night ambient {0.1, 0.1, 0.3, 1} at intensity 0.5 gives
// {0.05, 0.05, 0.15, 1}.
Color Scaled(const DayCycleManager::DayCycleDatas& d) {
    return {d.color.r * d.intensity, d.color.g * d.intensity, d.color.b * d.intensity, d.color.a};
}

// A scene with every reference the manager drives, with day and night values
// distinct from the defaults. The manager's object starts inactive so the
// fields are set before its creation step, as a scene file does.
struct DayNightScene {
    DayNightScene() {
        engine::RenderSettings::ResetToDefaults();
        engine::LayerMask::SetLayerName(kDayLayer, "onlyDay");
        engine::LayerMask::SetLayerName(kNightLayer, "onlyNight");
        light = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        gradient = MakeRenderer("Sky");
        nightLayer = MakeRenderer("Stars");
        fx = std::make_shared<engine::Material>(nullptr);

        engine::SceneObject* holder = engine::SceneObject::Create("DayCycle");
        holder->SetActive(false);
        manager = holder->AddComponent<DayCycleManager>();
        manager->directionalLight = light;
        manager->skyBoxGradient = gradient;
        manager->skyBoxNight = nightLayer;
        manager->fxMaterial = fx;
        // At 60 frames a second this makes a fade about 30 frames long. The tests that step 5 or
        // 15 frames to land inside a transition depend on it.
        manager->transitionTime = 0.5f;
        // The cutoff of the night layer at full night. Full day uses 1.0, so a fade covers a range
        // of 0.7.
        manager->skyboxNightAlpha = 0.3f;
        manager->directionalByDay = {{1.0f, 0.9f, 0.8f, 1.0f}, 1.2f};
        manager->gloabalByDay = {{0.5f, 0.5f, 0.6f, 1.0f}, 0.8f};
        manager->directionalByNight = {{0.2f, 0.3f, 0.9f, 1.0f}, 0.4f};
        manager->gloabalByNight = {{0.1f, 0.1f, 0.3f, 1.0f}, 0.5f};
        manager->gradientUpDay = {0.5f, 0.7f, 1.0f, 1.0f};
        manager->gradientDownDay = {0.9f, 0.9f, 1.0f, 1.0f};
        manager->gradientUpNight = {0.0f, 0.0f, 0.2f, 1.0f};
        manager->gradientDownNight = {0.1f, 0.1f, 0.3f, 1.0f};
        manager->fxDay = {1.0f, 1.0f, 1.0f, 1.0f};
        manager->fxNight = {0.3f, 0.3f, 0.7f, 1.0f};
        // Activation comes last because the manager then starts with its references and colours
        // already in place.
        holder->SetActive(true);
    }

    // Each renderer gets a material of its own, so a colour or cutoff written to one sky layer
    // can't show up in the other.
    static engine::MeshRenderer* MakeRenderer(const std::string& name) {
        auto* r = engine::SceneObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->setSharedMaterial(std::make_shared<engine::Material>(nullptr));
        return r;
    }

    // The returned order is the creation order. Tests register objects in this order and use the
    // index as the position in the manager's list.
    std::vector<engine::SceneObject*> MakeObjects(const std::string& prefix, int count) {
        std::vector<engine::SceneObject*> objects;
        for (int i = 0; i < count; ++i) objects.push_back(engine::SceneObject::Create(prefix + std::to_string(i)));
        return objects;
    }

    // Either steady mode ends the wait, so the result doesn't tell which one was reached. Callers
    // that care check the mode afterwards.
    bool Settle() {
        return world.StepUntil([this] {
            return manager->currentMode() == Mode::Day || manager->currentMode() == Mode::Night;
        });
    }

    float cutoff() const { return nightLayer->material()->GetFloat("_Cutoff"); }

    /// Every value the manager drives matches the full day (or night) look.
    void ExpectFullLook(bool night) const {
        const auto& directional = night ? manager->directionalByNight : manager->directionalByDay;
        const auto& global = night ? manager->gloabalByNight : manager->gloabalByDay;
        EXPECT_FLOAT_EQ(light->intensity, directional.intensity);
        ExpectColor(light->color, directional.color);
        // The ambient setting holds one colour with the intensity already multiplied in, unlike
        // the directional light, whose colour and intensity are compared separately.
        ExpectColor(engine::RenderSettings::ambientLight(), Scaled(global));
        ExpectColor(gradient->material()->GetColor("_Color"), night ? manager->gradientUpNight : manager->gradientUpDay);
        ExpectColor(gradient->material()->GetColor("_Color2"),
                    night ? manager->gradientDownNight : manager->gradientDownDay);
        ExpectColor(fx->color(), night ? manager->fxNight : manager->fxDay);
        // By day the night layer's object is switched off, yet its cutoff is still expected to be
        // back at 1.0.
        EXPECT_EQ(nightLayer->sceneObject().activeSelf(), night);
        EXPECT_FLOAT_EQ(cutoff(), night ? manager->skyboxNightAlpha : 1.0f);
    }

    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    engine::testing::TestWorld world;
    engine::Light* light = nullptr;
    engine::MeshRenderer* gradient = nullptr;
    engine::MeshRenderer* nightLayer = nullptr;
    std::shared_ptr<engine::Material> fx;
    DayCycleManager* manager = nullptr;
};

struct DayCycleManagerTest : ::testing::Test {
    DayNightScene scene;
    DayCycleManager& manager() { return *scene.manager; }
};

TEST_F(DayCycleManagerTest, TheSceneStartsInFullDay) {
    EXPECT_EQ(DayCycleManager::instance(), scene.manager);
    EXPECT_EQ(manager().currentMode(), Mode::Day);
    scene.ExpectFullLook(false);
    // Nothing but the registration switches the lamp off, so the check proves that registering
    // applies the daytime state at once.
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    manager().RegisterForNightOnly(lamp);
    EXPECT_FALSE(lamp->activeSelf());
}

// The name becomes the suffix of the generated test name, so it must be unique and made only of
// characters GoogleTest accepts there.
struct SwitchCase {
    std::string name;
    bool fromNight;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

struct SwitchTest : ::testing::TestWithParam<SwitchCase> {
    DayNightScene scene;
};

// The light and the cutoff are checked against different progress values: the light against the
// one read before the step, the cutoff against the one read after it. At a progress of 0.5 the
// intensity is 1.2 + (0.4 - 1.2) * 0.5 = 0.8, and the cutoff is 0.65 in either direction.
TEST_P(SwitchTest, TheFadeInterpolatesEveryFrameAndReachesItsTarget) {
    DayCycleManager& manager = *scene.manager;
    const bool toNight = !GetParam().fromNight;
    if (GetParam().fromNight) manager.ForceNight();
    const auto from = toNight ? manager.directionalByDay : manager.directionalByNight;
    const auto to = toNight ? manager.directionalByNight : manager.directionalByDay;

    manager.Switch();
    EXPECT_EQ(manager.currentMode(), toNight ? Mode::DayToNight : Mode::NightToDay);
    EXPECT_FLOAT_EQ(manager.progression(), 0.0f);
    int frames = 0;
    while (manager.currentMode() == Mode::DayToNight || manager.currentMode() == Mode::NightToDay) {
        // Caps the loop at 99 steps, so a fade that never finishes fails the test instead of
        // hanging it.
        ASSERT_LT(++frames, 100);
        const float p = manager.progression();
        scene.world.Step(1);
        const float next = manager.progression();
        // The frame that completes the fade skips the interpolation checks. No further step
        // follows, so the mode must already be steady in that same frame.
        if (next >= 1.0f) break;
        SCOPED_TRACE("frame " + std::to_string(frames));
        EXPECT_NEAR(scene.light->intensity, from.intensity + (to.intensity - from.intensity) * p, 1e-5f);
        // The night layer has to be shown in both directions while fading; only full day hides it.
        EXPECT_TRUE(scene.nightLayer->sceneObject().activeSelf());
        const float alpha = toNight ? 1.0f + (manager.skyboxNightAlpha - 1.0f) * next
                                    : manager.skyboxNightAlpha + (1.0f - manager.skyboxNightAlpha) * next;
        EXPECT_NEAR(scene.cutoff(), alpha, 1e-5f);
    }
    EXPECT_EQ(manager.currentMode(), toNight ? Mode::Night : Mode::Day);
    // 0.5 s at 60 frames a second.
    EXPECT_NEAR(frames, 30, 1);
    scene.ExpectFullLook(toNight);
}

TEST_P(SwitchTest, TheSwitchPlaysTheChimeOfTheModeItGoesTo) {
    DayCycleManager& manager = *scene.manager;
    auto* audio = engine::SceneObject::Create("Audio")->AddComponent<AudioLink>();
    audio->sceneObject().AddComponent<engine::SoundSource>();
    // Both clips hold 441 silent samples, 10 ms at 44100 Hz. They differ as objects, which is what
    // the comparison at the end relies on.
    manager.soundSwitchToDay = engine::SoundClip::FromSamples("day", std::vector<std::int16_t>(441, 0), 1, 44100);
    manager.soundSwitchToNight = engine::SoundClip::FromSamples("night", std::vector<std::int16_t>(441, 0), 1, 44100);
    if (GetParam().fromNight) manager.ForceNight();
    scene.world.Step(1);
    manager.Switch();
    // Fatal on purpose, since the next line dereferences the pointer.
    ASSERT_TRUE(audio->_lastAudio);
    EXPECT_EQ(audio->_lastAudio->clip, GetParam().fromNight ? manager.soundSwitchToDay : manager.soundSwitchToNight);
}

INSTANTIATE_TEST_SUITE_P(Directions, SwitchTest,
                         ::testing::Values(SwitchCase{"DayToNight", false}, SwitchCase{"NightToDay", true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(DayCycleManagerTest, ASecondSwitchDuringATransitionChangesNothing) {
    manager().Switch();
    // Five of about 30 frames leave the progress well between 0 and 1, so a restart or a jump to
    // the end would both be noticed.
    scene.world.Step(5);
    const float p = manager().progression();
    manager().Switch();
    EXPECT_EQ(manager().currentMode(), Mode::DayToNight);
    EXPECT_FLOAT_EQ(manager().progression(), p);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(manager().currentMode(), Mode::Night);
}

TEST_F(DayCycleManagerTest, ListsChangeInOrderInProportionToTheProgress) {
    // Lists of different length cross their thresholds at different moments. At a progress of 0.5,
    // day objects 0 to 4 have changed (i < 5) and night objects 0 to 3 have changed (i < 3.5).
    const auto day = scene.MakeObjects("Day ", 10);
    const auto night = scene.MakeObjects("Night ", 7);
    for (auto* o : day) manager().RegisterForDayOnly(o);
    for (auto* o : night) manager().RegisterForNightOnly(o);

    // The second pass starts from the night the first one ended in, so the same lists are checked
    // in both directions without a reset.
    for (bool toNight : {true, false}) {
        manager().Switch();
        while (manager().currentMode() == Mode::DayToNight || manager().currentMode() == Mode::NightToDay) {
            scene.world.Step(1);
            const float p = std::min(manager().progression(), 1.0f);
            for (std::size_t i = 0; i < day.size(); ++i) {
                const bool changed = static_cast<float>(i) < p * static_cast<float>(day.size());
                // Going to night, a day object is on until its turn comes; going to day, it is off
                // until then. The inequality covers both, and the night list uses the opposite
                // test.
                EXPECT_EQ(day[i]->activeSelf(), toNight != changed) << "day object " << i << " at " << p;
            }
            for (std::size_t i = 0; i < night.size(); ++i) {
                const bool changed = static_cast<float>(i) < p * static_cast<float>(night.size());
                EXPECT_EQ(night[i]->activeSelf(), toNight == changed) << "night object " << i << " at " << p;
            }
        }
    }
}

TEST_F(DayCycleManagerTest, ForcingDayMidTransitionEndsInFullDay) {
    const auto day = scene.MakeObjects("Day ", 4);
    const auto night = scene.MakeObjects("Night ", 4);
    for (auto* o : day) manager().RegisterForDayOnly(o);
    for (auto* o : night) manager().RegisterForNightOnly(o);
    manager().Switch();
    // About half of the fade, so a part of each list has already flipped and forcing day must undo
    // it.
    scene.world.Step(15);
    manager().ForceDay();
    EXPECT_EQ(manager().currentMode(), Mode::Day);
    scene.ExpectFullLook(false);
    // Another full fade's worth of frames, in which a transition that had survived the forced
    // change would alter the look again.
    scene.world.Step(30);
    scene.ExpectFullLook(false);
    for (auto* o : day) EXPECT_TRUE(o->activeSelf());
    for (auto* o : night) EXPECT_FALSE(o->activeSelf());

    manager().ForceNight();
    scene.ExpectFullLook(true);
    for (auto* o : day) EXPECT_FALSE(o->activeSelf());
    for (auto* o : night) EXPECT_TRUE(o->activeSelf());
}

// The two transition rows expect the look of the mode being entered, so DayToNight already hides
// day-only objects.
struct RegisterCase {
    std::string name;
    Mode mode;
    bool dayVisible; // a day-only object registered in this mode is shown
};

void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

struct RegisterTest : ::testing::TestWithParam<RegisterCase> {
    DayNightScene scene;
};

TEST_P(RegisterTest, ANewObjectTakesTheLookOfTheCurrentMode) {
    DayCycleManager& manager = *scene.manager;
    const Mode mode = GetParam().mode;
    // A transition can be entered only from its steady mode, so NightToDay needs the forced night
    // first and the switch second.
    if (mode == Mode::Night || mode == Mode::NightToDay) manager.ForceNight();
    if (mode == Mode::DayToNight || mode == Mode::NightToDay) manager.Switch();
    ASSERT_EQ(manager.currentMode(), mode);

    engine::SceneObject* sun = engine::SceneObject::Create("Sunflower");
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    // Both objects start in the opposite of the expected state, so registration has to change them
    // for the checks to pass.
    sun->SetActive(!GetParam().dayVisible);
    lamp->SetActive(GetParam().dayVisible);
    manager.RegisterForDayOnly(sun);
    manager.RegisterForNightOnly(lamp);
    EXPECT_EQ(sun->activeSelf(), GetParam().dayVisible);
    EXPECT_EQ(lamp->activeSelf(), !GetParam().dayVisible);
}

INSTANTIATE_TEST_SUITE_P(Modes, RegisterTest,
                         ::testing::Values(RegisterCase{"Day", Mode::Day, true},
                                           RegisterCase{"DayToNight", Mode::DayToNight, false},
                                           RegisterCase{"Night", Mode::Night, false},
                                           RegisterCase{"NightToDay", Mode::NightToDay, true}),
                         [](const ::testing::TestParamInfo<RegisterCase>& info) { return info.param.name; });

TEST_F(DayCycleManagerTest, UnregisteredAndDestroyedObjectsAreLeftAlone) {
    const auto day = scene.MakeObjects("Day ", 3);
    for (auto* o : day) manager().RegisterForDayOnly(o);
    manager().UnRegisterForDayOnly(day[0]);
    engine::Object::Destroy(day[1]);
    // The frame runs between the destruction and the switch, so the fade works through a list
    // whose second object was destroyed. That pointer isn't used again below.
    scene.world.Step(1);

    manager().Switch();
    ASSERT_TRUE(scene.Settle());
    // Still on because it was unregistered while shown, whereas day[2] was hidden by the fade as
    // usual.
    EXPECT_TRUE(day[0]->activeSelf());
    EXPECT_FALSE(day[2]->activeSelf());
}

// --- The watcher ---

TEST_F(DayCycleManagerTest, TheWatcherRegistersItsSubtreeByLayerAndLetsGoWhenDestroyed) {
    // Root
    //   Window (onlyNight)
    //   Body
    //     Sunshade (onlyDay)
    //       Glow (onlyNight: below a registered object, not visited)
    //     Lantern (onlyNight)
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    // Kept inactive while the tree is built, so the watcher first becomes active when all children
    // and their layers are in place.
    root->SetActive(false);
    auto child = [](const char* name, engine::SceneObject* parent, int layer) {
        engine::SceneObject* o = engine::SceneObject::Create(name, &parent->transform());
        o->layer = layer;
        return o;
    };
    engine::SceneObject* window = child("Window", root, kNightLayer);
    engine::SceneObject* body = child("Body", root, 0);
    engine::SceneObject* sunshade = child("Sunshade", body, kDayLayer);
    engine::SceneObject* glow = child("Glow", sunshade, kNightLayer);
    engine::SceneObject* lantern = child("Lantern", body, kNightLayer);
    auto* watcher = root->AddComponent<OnlyDayOrNightWatcher>();
    root->SetActive(true);

    ASSERT_EQ(watcher->_registersDay.size(), 1u);
    EXPECT_EQ(watcher->_registersDay[0].get(), sunshade);
    ASSERT_EQ(watcher->_registersNight.size(), 2u);
    // The order follows the hierarchy from the top: Window comes before Lantern, which sits one
    // level deeper under Body.
    EXPECT_EQ(watcher->_registersNight[0].get(), window);
    EXPECT_EQ(watcher->_registersNight[1].get(), lantern);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(lantern->activeSelf());
    EXPECT_TRUE(sunshade->activeSelf());

    manager().ForceNight();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(lantern->activeSelf());
    EXPECT_FALSE(sunshade->activeSelf());
    // Glow was never registered, so its own flag stays on although its parent Sunshade is now
    // switched off.
    EXPECT_TRUE(glow->activeSelf());

    engine::Object::Destroy(watcher);
    scene.world.Step(1);
    manager().ForceDay();
    // Both objects keep their night state through the forced day, which shows that the destroyed
    // watcher took them off the manager's lists.
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(sunshade->activeSelf());
}

TEST_F(DayCycleManagerTest, AnObjectPlacedAtNightShowsItsNightPartsAtOnce) {
    manager().ForceNight();
    // As a template instance comes in: built inactive, then shown.
    engine::SceneObject* house = engine::SceneObject::Create("House");
    house->SetActive(false);
    engine::SceneObject* window = engine::SceneObject::Create("Window", &house->transform());
    window->layer = kNightLayer;
    // Window starts off and Flowers is left on, both wrong for night, so each has to be flipped
    // when the house is shown.
    window->SetActive(false);
    engine::SceneObject* flowers = engine::SceneObject::Create("Flowers", &house->transform());
    flowers->layer = kDayLayer;
    house->AddComponent<OnlyDayOrNightWatcher>();
    house->SetActive(true);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(flowers->activeSelf());
}

// The names are reached without an instance, so this test needs neither the fixture nor a world.
TEST(DayCycleManagerNames, ModesAreNamedForTheStateDump) {
    EXPECT_EQ(DayCycleManager::Name(Mode::Day), "Day");
    EXPECT_EQ(DayCycleManager::Name(Mode::NightToDay), "NightToDay");
    EXPECT_EQ(DayCycleManager::Name(Mode::Night), "Night");
}

} // namespace
