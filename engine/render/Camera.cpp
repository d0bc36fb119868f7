/*
 * Converts between world, viewport and screen positions, and keeps enabled cameras registered with
 * the RenderSystem. The conversions share pixelRect for the target area and the two matrices for
 * the view, so picking and drawing agree on the same geometry. Viewport positions run 0..1 across
 * the camera's rect, and screen positions add the rect's pixel offset and size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Camera* camera : system->cameras()) {
        // The first match in the system's own list wins; depth plays no part here.
        if (camera->sceneObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return {};
    std::vector<Camera*> cameras = system->cameras();
    // Sorts a local copy, and stably, so cameras of equal depth keep the order in which the system
    // lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() { RenderSystem::Get().Add(*this); }

void Camera::OnDisable() {
    // Find may return null, so disabling a camera when there is no system does nothing.
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(*this);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    Rect r{std::round(rect.x * w), std::round(rect.y * h), std::round(rect.width * w), std::round(rect.height * h)};
    // At least one pixel each way, because aspect() and the screen conversions divide by these
    // sizes.
    r.width = std::max(r.width, 1.0f);
    r.height = std::max(r.height, 1.0f);
    return r;
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z (OpenGL); the camera looks along its +z.
    const Transform& t = transform();
    // Only position and rotation enter the matrix, so scaling the camera's object does not distort
    // the view. With the camera unrotated at the origin, world (0, 0, 5) becomes view (0, 0, -5)
    // after the z flip.
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps the planes positive and apart: near 0 with far 0 becomes 0.0001 and 0.0011.
    float near = std::max(nearClipPlane, 1e-4f);
    float far = std::max(farClipPlane, near + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, near, far);
    }
    return glm::perspective(std::clamp(fieldOfView, 1.0f, 179.0f) * math::kDegToRad, aspect(), near, far);
}

Vector3 Camera::ViewportToWorld(float vx, float vy, float distance) const {
    float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    // A perspective view widens with distance, an orthographic one does not. At 60 degrees and
    // distance 10 the half height is 10 * tan(30°), about 5.77, so vy = 1 lands 5.77 above the
    // axis.
    float halfHeight = orthographic ? orthographicSize
                                    : distance * std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDegToRad);
    Vector4 view(nx * halfHeight * aspect(), ny * halfHeight, -distance, 1.0f);
    return Vector3(glm::inverse(worldToCameraMatrix()) * view);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    Rect r = pixelRect();
    float vx = (screenPoint.x - r.x) / r.width, vy = (screenPoint.y - r.y) / r.height;
    Vector3 nearPoint = ViewportToWorld(vx, vy, nearClipPlane);
    // A second point one unit deeper gives the direction: it fans out in perspective and stays
    // parallel to forward in orthographic.
    Vector3 further = ViewportToWorld(vx, vy, nearClipPlane + 1.0f);
    return {nearPoint, glm::normalize(further - nearPoint)};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    Rect r = pixelRect();
    return ViewportToWorld((screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, screenPoint.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    return ViewportToWorld(viewportPoint.x, viewportPoint.y, viewportPoint.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // In perspective, w is zero for a point in the camera's own plane; the tiny substitute avoids
    // dividing by zero.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 v = WorldToViewportPoint(worldPoint);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

void Camera::Render() { RenderSystem::Get().RenderCamera(*this); }

} // namespace engine
