#pragma once
// ColorBindings: how clips drive colours of components that engine/anim
// does not know (renderers' materials, interface images and texts). Each
// module that owns a colourable component registers one binding under the
// component's type name; a clip's colour track names that type ("component")
// and a colour property ("name"), and players find the component on the
// track's object through the binding. This keeps engine/anim linked to
// engine/core alone.
//
// Usual order of calls: the owning module calls Register once at start-up
// (before players bind, i.e. before their first frame); players call Find.
//
//   ColorBindings::Register("Image", {
//       [](SceneObject& o) -> Component* { return o.GetComponent<Image>(); },
//       [](Component& c, std::string_view) { return static_cast<Image&>(c).color(); },
//       [](Component& c, std::string_view, const Color& v) { static_cast<Image&>(c).setColor(v); }});
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Component;
class SceneObject;

struct ColorBinding {
    /// The component of the bound type on `object`, or null.
    std::function<Component*(SceneObject& object)> find;
    /// Reads / writes colour `property` of a component returned by `find`.
    std::function<Color(Component& component, std::string_view property)> get;
    std::function<void(Component& component, std::string_view property, const Color& value)> set;
};

class ColorBindings {
public:
    /// Adds or replaces the binding for `componentType`; all three functions
    /// required. A replacement reaches players bound before it.
    static void Register(std::string componentType, ColorBinding binding);
    /// The binding for `componentType`, or null. Valid for the rest of the program.
    static const ColorBinding* Find(std::string_view componentType);
};

} // namespace engine
