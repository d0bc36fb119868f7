#pragma once
// IconBaker: draws build-menu icons of models through the engine's
// render-to-texture path: each model alone, in a consistent three-quarter
// view (turned 35 degrees, seen from 30 degrees above), lit like the park by
// day, fitted to the picture, on a transparent background.
//
// Usual order: IconBaker::Create(size, error) -> Bake("Models/Animaux/Lion") for each.
// Needs an OpenGL 3.3 context (the offscreen driver works headless); icons
// are PNG-ready pictures, close but not byte-identical across renderers.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/PngImage.h"

namespace engine {
class Camera;
class RenderTarget;
} // namespace engine

namespace modelgen {

class IconBaker {
public:
    /// `size`: icon side in pixels. Null (and `error`) without an OpenGL context.
    static std::unique_ptr<IconBaker> Create(int size, std::string& error);

    /// The icon of the template at `path`; nullopt when it cannot be loaded or drawn.
    std::optional<engine::PngImage> Bake(const std::string& path);

private:
    IconBaker() = default;

    engine::Engine engine_;
    engine::Ref<engine::Camera> camera_;
    std::shared_ptr<engine::RenderTarget> target_;
};

} // namespace modelgen
