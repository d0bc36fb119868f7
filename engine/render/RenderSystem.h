#pragma once
// RenderSystem: draws each frame (engine phase 7) — every enabled camera in
// order of depth, then the interface (the hooks' screen draw list), then the
// objects on the "InFrontOfUI" layer over it — and reports what the frame
// cost (stats()). It also keeps the registry of cameras, lights, mesh
// renderers and particle systems, which those components join while enabled,
// and gives each loaded scene its own RenderSettings (ResetForLoadedScene).
//
// Usual order (program): engine.GetOrAddSystem<RenderSystem>() ->
// UseWindow(RenderWindow::Create(...)) -> frames. Without a window it draws on
// a null device (unit tests), or on a device given to UseDevice.
//
// Resolution and post-processing: below QualitySettings' full render scale,
// or while a PostProcess component is enabled, the cameras that draw to the
// screen draw into a smaller scene image instead, which is then stretched
// over the screen (through the post-process's colour grade when there is
// one) before the interface is drawn at full resolution.
//
// Instancing: renderers with the same mesh, sub-mesh and material are drawn
// in one call (up to kMaxInstancesPerCall instances), and so are all the
// particles of one system.
//
// Allocation: once warmed up, Render allocates nothing (camera order, hook
// list, interface list and the frame renderer's buffers are kept from frame
// to frame; the interface's texts and layout groups keep theirs too).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/PngImage.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Material;
class ParticleSystem;
class PostProcess;
class RenderDevice;
class RenderTarget;
class RenderWindow;
class ScreenDrawList;
class FrameRenderer;

class RenderSystem final : public EngineSystem {
public:
    static constexpr std::uint32_t kMaxInstancesPerCall = 8192;
    /// Called once per frame with the frame's interface list to fill.
    using InterfaceHook = std::function<void(ScreenDrawList&)>;

    RenderSystem();
    ~RenderSystem() override;

    /// The running engine's render system (made on first use).
    static RenderSystem& Get();
    /// The running engine's render system if it has one, else null.
    static RenderSystem* Find();

    /// Draws on `device` from now on (it becomes the active device).
    void UseDevice(std::unique_ptr<RenderDevice> device);
    /// Draws into `window` (an OpenGL device on its context) and presents
    /// every frame; the system owns the window from now on.
    void UseWindow(std::unique_ptr<RenderWindow> window);
    RenderDevice& device();
    /// Null without a window.
    RenderWindow* window() const { return window_.get(); }

    void Render() override;
    /// Draws `camera` now, into its target texture or the screen image.
    void RenderCamera(Camera& camera);

    /// What the last frame drew.
    const RenderStats& stats() const { return stats_; }

    /// Adds a hook drawing into the interface list; it stays registered while
    /// the returned handle is kept (drop the handle to remove it). Hooks run
    /// in the order they were added.
    [[nodiscard]] std::shared_ptr<void> AddInterfaceHook(InterfaceHook hook);

    /// The last frame as shown (screen size); nullopt on the null device.
    std::optional<PngImage> CaptureScreen();

    // Registry, kept by the components themselves while enabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    /// The last enabled post-process is the one applied.
    void Add(PostProcess& effect);
    void Remove(PostProcess& effect);
    /// Size of the scene image of the last frame drawn through it (0 x 0 when
    /// the cameras drew straight to the screen).
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

private:
    template <class T> static void AddSlotted(std::vector<T*>& list, T& item);
    template <class T> static void RemoveSlotted(std::vector<T*>& list, T& item);
    /// The enabled cameras by depth, kept in sortedCameras_.
    const std::vector<Camera*>& SortedCameras();
    /// Draws `camera` with the layers of its mask that are also in `layerFilter`.
    void DrawCameraPass(Camera& camera, int layerFilter, bool clear);
    /// The cameras into the scene image at `scale`, then that image over the screen.
    void DrawScaledScene(const std::vector<Camera*>& cameras, int layerFilter, float scale, PostProcess* post);
    void DrawInterface();
    FrameRenderer& frame();
    /// The image the frame is drawn into (screen size), then shown.
    RenderTarget& ScreenTarget();

    // Declared first so the device outlives everything drawn with it, and
    // the window outlives the device.
    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<FrameRenderer> frame_;
    std::shared_ptr<RenderTarget> screen_;
    std::vector<std::weak_ptr<InterfaceHook>> hooks_;
    // Per-frame lists kept from frame to frame so drawing allocates nothing.
    std::vector<std::weak_ptr<InterfaceHook>> hookSnapshot_;
    std::unique_ptr<ScreenDrawList> interfaceList_;
    /// The scaled scene's one quad onto the screen, kept between frames.
    std::unique_ptr<ScreenDrawList> compositeList_;
    std::vector<Camera*> sortedCameras_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<PostProcess*> effects_;
    std::shared_ptr<RenderTarget> scene_;
    std::shared_ptr<Material> blit_;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    RenderStats stats_;
};

} // namespace engine
