/*
 * Builds a round see-through window as a texture and shows it through the Image beside the
 * component. Start takes the size from the main camera, or from the screen without one, lets Mask
 * compute the alpha of each pixel, and keeps the texture and sprite in members.
 */
#include "game/levels/MakeTexture.h"

#include <cmath>
#include <vector>

#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(MakeTexture, engine::Behaviour, t.Field("borderSize", &MakeTexture::borderSize);
                     t.Field("color", &MakeTexture::color););

std::shared_ptr<engine::Texture2D> MakeTexture::Mask(int width, int height, float borderSize) {
    const float r = static_cast<float>(height) / 2.0f;
    const float cx = static_cast<float>(width) / 2.0f;
    const float cy = r;
    std::vector<engine::Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            // Worked example: 1920 x 1080 with borderSize 3 gives r = 540, and a pixel at d =
            // 538.5 gets (538.5 - 537) / 3 = 0.5.
            const float d = std::hypot(static_cast<float>(i) - cx, static_cast<float>(j) - cy);
            // Alpha 0 inside the circle, 1 outside, a linear blend across the rim.
            const float alpha = d < r - borderSize ? 0.0f : d > r ? 1.0f : (d - (r - borderSize)) / borderSize;
            // Rows lie one after another, so pixel (i, j) is at j * width + i; the colour stays
            // white and the Image's tint supplies the rest.
            pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)] =
                engine::Color{1.0f, 1.0f, 1.0f, alpha};
        }
    }
    auto texture = engine::Texture2D::Create(width, height);
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

void MakeTexture::Start() {
    const engine::Camera* main = engine::Camera::main();
    const int width = main ? main->pixelWidth() : engine::Screen::width();
    const int height = main ? main->pixelHeight() : engine::Screen::height();
    mine = Mask(width, height, borderSize);
    sprite = engine::Sprite::Create(mine);
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

} // namespace Marrowick::Wildmere
