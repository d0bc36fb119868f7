/*
 * Draws a frame from the registered cameras, renderers and effects. Render draws the cameras by
 * depth into an offscreen screen image, directly or by way of a separate scene image, then lays
 * the interface over them, then draws the InFrontOfUI layer, and finally copies the result to a
 * visible window. FrameRenderer draws each camera and interface list. It and the screen image are
 * released before the device is replaced, and are made again on next use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SmallSort.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenDrawList.h"

namespace engine {
namespace {
template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Keeps the order of the remaining items, which matters: cameras of equal depth are drawn in list
// order, and the last effect is the one applied.
template <class T> void Erase(std::vector<T*>& list, T& item) { std::erase(list, &item); }

// Layer 5 gives 1 << 5 = 32. An unknown layer gives 0, so that its complement in Render filters
// nothing out and the pass in front of the interface is skipped.
int LayerBit(const char* name) {
    int layer = LayerMask::NameToLayer(name);
    return layer >= 0 ? 1 << layer : 0;
}
} // namespace

// Lists of many members: each remembers its slot, removal swaps the last in.
template <class T> void RenderSystem::AddSlotted(std::vector<T*>& list, T& item) {
    // A negative slot means the item is not listed, so adding it twice has no effect.
    if (item.registrySlot_ >= 0) return;
    item.registrySlot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T> void RenderSystem::RemoveSlotted(std::vector<T*>& list, T& item) {
    if (item.registrySlot_ < 0) return;
    auto slot = static_cast<std::size_t>(item.registrySlot_);
    // Removing B from [A, B, C] moves C into slot 1, records that slot in C and drops the last
    // entry. When the item is itself the last, it is assigned to itself, so its own slot must be
    // set to -1 after this.
    list[slot] = list.back();
    list[slot]->registrySlot_ = static_cast<int>(slot);
    list.pop_back();
    item.registrySlot_ = -1;
}

RenderSystem::RenderSystem()
    : device_(std::make_unique<NullRenderDevice>()), interfaceList_(std::make_unique<ScreenDrawList>()),
      compositeList_(std::make_unique<ScreenDrawList>()) {
    RenderDevice::SetActive(device_.get());
    // The listener lives as long as the engine's scene manager, which outlives
    // no engine system: nothing to remove later.
    SceneManager::AddSceneLoaded([](Scene&) { RenderSettings::ResetForLoadedScene(); });
}

RenderSystem::~RenderSystem() {
    // Released by hand so that the device is still there and active while they go.
    frame_.reset();
    screen_.reset();
    device_.reset(); // stops being the active device
}

RenderSystem& RenderSystem::Get() { return Engine::current().GetOrAddSystem<RenderSystem>(); }

RenderSystem* RenderSystem::Find() { return Engine::exists() ? Engine::current().FindSystem<RenderSystem>() : nullptr; }

void RenderSystem::UseDevice(std::unique_ptr<RenderDevice> device) {
    frame_.reset();
    screen_.reset();
    device_ = std::move(device);
    RenderDevice::SetActive(device_.get());
}

void RenderSystem::UseWindow(std::unique_ptr<RenderWindow> window) {
    frame_.reset();
    screen_.reset();
    // OpenGL calls need a current context, so the old device goes before its window is replaced,
    // and the new one is made once the new window is in place.
    device_.reset();
    window_ = std::move(window);
    window_->RefreshSize();
    UseDevice(std::make_unique<GlRenderDevice>());
}

RenderDevice& RenderSystem::device() { return *device_; }

FrameRenderer& RenderSystem::frame() {
    if (!frame_) frame_ = std::make_unique<FrameRenderer>();
    return *frame_;
}

RenderTarget& RenderSystem::ScreenTarget() {
    if (!screen_) screen_ = RenderTarget::Create(Screen::width(), Screen::height(), FilterMode::Point);
    screen_->Resize(Screen::width(), Screen::height());
    return *screen_;
}

// Sorts a copy, since cameras_ must stay in enabling order for ties. The returned list is refilled
// by the next call.
const std::vector<Camera*>& RenderSystem::SortedCameras() {
    // Equal depths keep their enabling order.
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    StableSortSmall(sortedCameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sortedCameras_;
}

void RenderSystem::Render() {
    if (window_) window_->RefreshSize();
    RenderDevice& d = *device_;
    d.BeginFrame();
    RenderTarget& screen = ScreenTarget();
    DeviceId screenId = screen.BindTarget(d);
    d.SetTarget(screenId);
    d.SetViewport(0, 0, screen.width(), screen.height());
    d.Clear(true, {0, 0, 0, 1}, true);

    const int inFrontOfUi = LayerBit("InFrontOfUI");
    const std::vector<Camera*>& cameras = SortedCameras();
    const float scale = QualitySettings::renderScale();
    // With several effects enabled, only the last one added is applied.
    PostProcess* post = effects_.empty() ? nullptr : effects_.back();
    // Zero means that no separate scene image was used this frame; DrawScaledScene sets the real
    // size.
    sceneWidth_ = sceneHeight_ = 0;
    // An effect needs the scene as a texture to read from, so it takes the scaled path even at
    // scale 1.
    if (scale < 1.0f || post) DrawScaledScene(cameras, ~inFrontOfUi, scale, post);
    else for (Camera* camera : cameras) DrawCameraPass(*camera, ~inFrontOfUi, true);
    DrawInterface();
    if (inFrontOfUi != 0) {
        bool cleared = false;
        for (Camera* camera : cameras) {
            if (camera->targetTexture || (camera->cullingMask & inFrontOfUi) == 0) continue;
            if (!cleared) {
                d.SetTarget(screenId);
                d.SetViewport(0, 0, screen.width(), screen.height());
                // Clears depth but keeps the picture, so nothing drawn earlier hides these
                // objects. It happens once for the whole pass, so the cameras in it still share
                // one depth buffer.
                d.Clear(false, {}, true);
                cleared = true;
            }
            DrawCameraPass(*camera, inFrontOfUi, false);
        }
    }
    // Headless surfaces are never shown: the frame stays in the screen image.
    if (window_) {
        if (!window_->headless()) {
            d.BlitToScreen(screenId, screen.width(), screen.height(), window_->width(), window_->height());
        }
        window_->Present();
    }
    stats_ = d.stats();
}

void RenderSystem::DrawCameraPass(Camera& camera, int layerFilter, bool clear) {
    RenderDevice& d = *device_;
    RenderTarget& target = camera.targetTexture ? *camera.targetTexture : ScreenTarget();
    frame().DrawCamera(d, *this, camera, target.BindTarget(d), camera.cullingMask & layerFilter, clear);
}

void RenderSystem::DrawScaledScene(const std::vector<Camera*>& cameras, int layerFilter, float scale,
                                   PostProcess* post) {
    RenderDevice& d = *device_;
    RenderTarget& screen = ScreenTarget();
    // The size is truncated but never falls below 1: a width of 1281 at scale 0.5 gives 640, and a
    // width of 1 gives 0, raised to 1.
    sceneWidth_ = std::max(1, static_cast<int>(static_cast<float>(screen.width()) * scale));
    sceneHeight_ = std::max(1, static_cast<int>(static_cast<float>(screen.height()) * scale));
    if (!scene_) scene_ = RenderTarget::Create(sceneWidth_, sceneHeight_);
    if (scene_->width() != sceneWidth_ || scene_->height() != sceneHeight_) scene_->Resize(sceneWidth_, sceneHeight_);
    const DeviceId sceneId = scene_->BindTarget(d);
    d.SetTarget(sceneId);
    d.SetViewport(0, 0, sceneWidth_, sceneHeight_);
    d.Clear(true, {0, 0, 0, 1}, true);
    // The ratio really reached after truncation, not the requested scale: 640 / 1281 is slightly
    // below 0.5.
    const float shrink = static_cast<float>(sceneWidth_) / static_cast<float>(screen.width());
    for (Camera* camera : cameras) {
        // A camera with its own target keeps that target's full resolution; the scale applies to
        // the screen's cameras.
        if (camera->targetTexture) DrawCameraPass(*camera, layerFilter, true);
        else frame().DrawCamera(d, *this, *camera, sceneId, camera->cullingMask & layerFilter, true, shrink);
    }
    if (!blit_) blit_ = Material::Create("Hidden/Blit");
    ScreenDrawList& composite = *compositeList_;
    composite.Clear();
    const Rect whole{0.0f, 0.0f, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // Stretches the scene image over the screen as a one-rectangle interface list. The plain blit
    // material serves when only the scale calls for this path.
    composite.AddRect(whole, Color{}, scene_.get(), {0, 0, 1, 1}, post ? &post->PrepareMaterial() : blit_.get());
    frame().DrawInterface(d, composite, screen.BindTarget(d), screen.width(), screen.height());
}

// The filter ~0 keeps every layer in the camera's mask, InFrontOfUI included.
void RenderSystem::RenderCamera(Camera& camera) { DrawCameraPass(camera, ~0, true); }

void RenderSystem::DrawInterface() {
    ScreenDrawList& list = *interfaceList_;
    list.Clear();
    std::erase_if(hooks_, [](const std::weak_ptr<InterfaceHook>& h) { return h.expired(); });
    // Hooks may add or drop hooks; run over a copy (kept, so it stays allocated).
    std::vector<std::weak_ptr<InterfaceHook>>& hooks = hookSnapshot_;
    hooks.assign(hooks_.begin(), hooks_.end());
    for (const auto& weak : hooks) {
        // The lock keeps a hook alive while it runs, even if it drops its own handle. A hook
        // released by an earlier one in this loop is skipped.
        if (auto hook = weak.lock()) (*hook)(list);
    }
    RenderTarget& screen = ScreenTarget();
    frame().DrawInterface(*device_, list, screen.BindTarget(*device_), screen.width(), screen.height());
}

// The list holds only a weak reference, so the caller must keep the returned handle; releasing it
// removes the hook.
std::shared_ptr<void> RenderSystem::AddInterfaceHook(InterfaceHook hook) {
    auto handle = std::make_shared<InterfaceHook>(std::move(hook));
    hooks_.push_back(handle);
    return handle;
}

// Reads the offscreen screen image rather than the window, so it also works for headless surfaces.
std::optional<PngImage> RenderSystem::CaptureScreen() { return ScreenTarget().ReadImage(); }

void RenderSystem::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderSystem::Remove(Camera& camera) { Erase(cameras_, camera); }
void RenderSystem::Add(Light& light) { AddOnce(lights_, light); }
void RenderSystem::Remove(Light& light) { Erase(lights_, light); }
// Renderers and particle systems use slots, which makes removal constant in time but changes the
// list order.
void RenderSystem::Add(MeshRenderer& renderer) { AddSlotted(renderers_, renderer); }
void RenderSystem::Remove(MeshRenderer& renderer) { RemoveSlotted(renderers_, renderer); }
void RenderSystem::Add(ParticleSystem& system) { AddSlotted(particles_, system); }
void RenderSystem::Add(PostProcess& effect) { AddOnce(effects_, effect); }
void RenderSystem::Remove(PostProcess& effect) { Erase(effects_, effect); }
void RenderSystem::Remove(ParticleSystem& system) { RemoveSlotted(particles_, system); }

} // namespace engine
