#pragma once
// CameraRig: a running world with the board camera over a board collider.
//
// The board is a 33 x 0.01 x 33 box on the "Grid" layer at the origin; the
// main camera (orthographic, 320 x 240 pixels) looks at the origin from 40
// world units at the play pitch, yaw 0; four edge objects stand in for the
// board's edge colliders. Speeds are raised so movements take a fraction of
// a second, and neither the turn nor the pitch speed moves whole degrees per
// frame, so the last step of a movement is a remainder.
#include <array>
#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {

inline constexpr int kGridLayer = 8;
inline constexpr float kAngleTolerance = 1e-4f;

/// The unsigned difference of two angles in degrees, 0..180.
inline float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
}

struct CameraRig {
    static constexpr float kPlayPitch = 20.0f;
    static constexpr float kDistance = 40.0f;

    CameraRig() {
        engine::Screen::SetResolution(320, 240);
        engine::RenderSettings::ResetToDefaults();
        engine::LayerMask::SetLayerName(kGridLayer, "Grid");
        GameMode::instance().ChangeState(GameMode::States::PlayMode);

        board = engine::SceneObject::Create("Board");
        board->layer = kGridLayer;
        board->AddComponent<engine::BoxCollider>()->setSize({33.0f, 0.01f, 33.0f});

        cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        LookAtOrigin(kPlayPitch);

        for (std::size_t i = 0; i < edges.size(); ++i) edges[i] = engine::SceneObject::Create("Edge " + std::to_string(i));
        manager = cameraObject->AddComponent<CameraManager>();
        manager->colliderGridDelimitor.assign(edges.begin(), edges.end());
        // Sizes that show the whole board on the rig's 4:3 screen, so the
        // opening fit leaves them as they are.
        manager->cameraZoomLevel = {14.0f, 6.0f};
        manager->zoomInit = 20.0f;
        manager->angularSpeed = 97.0f;
        manager->zoomInitSpeed = 4.0f;
        manager->cameraOrientationX_Speed = 47.0f;
    }

    /// Puts the camera kDistance units from the origin, looking at it at `pitch` degrees, yaw 0.
    void LookAtOrigin(float pitch) {
        engine::Transform& t = cameraObject->transform();
        t.setEulerAngles({pitch, 0.0f, 0.0f});
        t.setPosition(-t.forward() * kDistance);
    }

    /// DelayStart and the whole opening zoom.
    bool Open() {
        manager->DelayStart();
        return Settle();
    }

    /// Steps frames until the camera is idle.
    bool Settle(int maxFrames = 3000) {
        return world.StepUntil([this] { return manager->st() == CameraManager::EStatus::Waiting; }, maxFrames);
    }

    engine::Transform& cameraTransform() const { return cameraObject->transform(); }
    float yaw() const { return cameraTransform().eulerAngles().y; }
    float pitch() const { return cameraTransform().eulerAngles().x; }

    engine::testing::TestWorld world;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::array<engine::SceneObject*, 4> edges{};
    CameraManager* manager = nullptr;
};

} // namespace Marrowick::Wildmere::testing
