/*
 * Turns a one-line macro into a type registration that runs during static initialisation, before
 * main's body. Each macro defines a static object whose initialiser does the work: the component
 * and record registrars fill a TypeInfo, let the macro's lambda add fields and messages through a
 * TypeBuilder, then move the result into TypeRegistry. Enums skip the registry and only fill their
 * EnumNames table.
 */
#pragma once
// Registration of reflected types, one line next to each definition (in its
// .cpp file, at namespace scope):
//
//   WM_REFLECT_COMPONENT(Grid, engine::Behaviour,
//       t.Field("brushMaxSize", &Grid::brushMaxSize);
//       t.Message("Switch", &Grid::Switch);)
//   WM_REFLECT_RECORD(Grid::TextureMap, t.Field("fxDensity", &Grid::TextureMap::fxDensity);)
//   WM_REFLECT_ENUM(GameMode::States, {{"PlayMode", GameMode::States::PlayMode}, ...})
//
// The registered name is the type's name without namespaces or enclosing
// classes ("Grid", "TextureMap"). Abstract components register the same way
// (they are never created from data).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::reflect {

/// "a::b::Name" -> "Name".
inline std::string ShortTypeName(std::string_view spelled) {
    // For "Grid::TextureMap" the last "::" is at 4, so the name starts at 6: "TextureMap". Types
    // that differ only in their scope therefore get the same name.
    const auto colon = spelled.rfind("::");
    return std::string(colon == std::string_view::npos ? spelled : spelled.substr(colon + 2));
}

template <class T, class Base>
struct ComponentRegistrar {
    template <class Fill>
    ComponentRegistrar(std::string_view spelled, Fill fill) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        TypeInfo info;
        info.name = ShortTypeName(spelled);
        info.type = typeid(T);
        // Naming a type as its own base marks the root of the hierarchy and leaves baseType empty.
        // Only a type_index is stored, so the base may be registered later.
        if constexpr (!std::is_same_v<T, Base>) info.baseType = std::type_index(typeid(Base));
        // Otherwise create stays null, which is how an abstract type is told apart.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        // The void* must point at the T part of the object, because the field and message
        // functions cast it straight back to T*.
        info.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        TypeBuilder<T> builder(info);
        // The builder writes into info by reference, so filling has to end before info is moved
        // away.
        fill(builder);
        TypeRegistry::Add(std::move(info));
    }
};

template <class T>
struct RecordRegistrar {
    template <class Fill>
    RecordRegistrar(std::string_view spelled, Fill fill) {
        // A record leaves baseType, create and cast empty; its fields are reached from a plain
        // pointer to T.
        TypeInfo info;
        info.name = ShortTypeName(spelled);
        info.type = typeid(T);
        TypeBuilder<T> builder(info);
        fill(builder);
        TypeRegistry::Add(std::move(info));
    }
};

} // namespace engine::reflect

#define WM_REFLECT_CAT2(a, b) a##b
#define WM_REFLECT_CAT(a, b) WM_REFLECT_CAT2(a, b)

// The variadic part becomes the lambda's body, so its statements use the parameter name t and need
// their own semicolons.
#define WM_REFLECT_COMPONENT(Type, Base, ...)                                                                   \
    static const ::engine::reflect::ComponentRegistrar<Type, Base> WM_REFLECT_CAT(wmReflect_, __LINE__)(        \
        #Type, [](::engine::reflect::TypeBuilder<Type>& t) { (void)t; __VA_ARGS__ })

#define WM_REFLECT_RECORD(Type, ...)                                                                            \
    static const ::engine::reflect::RecordRegistrar<Type> WM_REFLECT_CAT(wmReflect_, __LINE__)(                 \
        #Type, [](::engine::reflect::TypeBuilder<Type>& t) { (void)t; __VA_ARGS__ })

// The variadic parameter lets a braced list through, whose commas would otherwise split it into
// several macro arguments.
#define WM_REFLECT_ENUM(Type, ...)                                                                              \
    static const bool WM_REFLECT_CAT(wmReflect_, __LINE__) = [] {                                               \
        ::engine::reflect::EnumNames<Type>::Set(__VA_ARGS__);                                                   \
        return true;                                                                                            \
    }()
