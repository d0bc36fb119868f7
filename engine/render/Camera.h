#pragma once
// Camera: draws the scene from its transform, looking along its forward
// (+z) axis with +y up, into the screen or its target texture.
//
// Screen positions are pixels of the camera's target with the origin at the
// bottom-left; the z of a screen point is the distance in world units in
// front of the camera (along its forward axis). Cameras draw in order of
// depth (lower first); Camera::main() is the first enabled camera tagged
// "MainCamera".
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderTarget;

class Camera final : public Behaviour {
public:
    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees, 1..179 (perspective).
    float fieldOfView = 60.0f;
    /// Distances in world units, 0 < near < far.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Layers drawn: bit n for layer n.
    int cullingMask = LayerMask::kAllLayers;
    /// Drawing order; lower first.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Part of the target drawn into, 0..1 (x, y, width, height).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Null: the screen.
    std::shared_ptr<RenderTarget> targetTexture;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras in order of depth (then creation). Valid until cameras change.
    static std::vector<Camera*> allCameras();

    /// Pixel size of the part of the target this camera draws (at least 1).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    /// The ray from the camera through screen point (x, y) (z is ignored),
    /// starting on the near plane.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// The world point at screen (x, y), `screenPoint.z` world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// Screen pixels of `worldPoint`, z its distance in front of the camera
    /// (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// As the screen forms, in 0..1 of the camera's rect.
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    /// Draws this camera now (into its target texture, or the screen).
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewportToWorld(float vx, float vy, float distance) const;
};

} // namespace engine
