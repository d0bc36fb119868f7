#pragma once
// A test world with an 800x600 screen (null render device) and helpers to
// build interfaces: a canvas at scale 1 and elements placed by their
// bottom-left corner in canvas units.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

struct UiTestWorld {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    UiTestWorld() {
        Screen::SetResolution(kWidth, kHeight);
        RenderSystem::Get();
    }

    /// A canvas whose units are screen pixels.
    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Canvas* c = SceneObject::Create(name)->AddComponent<Canvas>();
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        c->sortingOrder = sortingOrder;
        return c;
    }

    /// An element anchored at its parent's bottom-left corner, pivot
    /// bottom-left, at `position` with `size`.
    template <class T = Image>
    static T* MakeElement(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, &parent);
        RectTransform* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return o->AddComponent<T>();
    }

    TestWorld world;
};

} // namespace engine::testing
