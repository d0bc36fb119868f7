/*
 * Wraps typed member pointers in type-erased functions and appends them to a TypeInfo, so that
 * data files and callers by name can reach members of T through a void*. Field and Property
 * convert values through Codec, while Message converts its argument through ArgumentCast. Each
 * call returns the builder, so calls can be chained.
 */
#pragma once
// TypeBuilder<T>: the fluent list of one type's fields and messages, used by
// the registration macros (Registrar.h):
//   t.Field("brushMaxSize", &Grid::brushMaxSize);
//   t.Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
//   t.Message("Switch", &DayCycleManager::Switch);     // void() or void(Arg)
#include <string>
#include <type_traits>

#include "engine/reflect/ArgumentCast.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        // The lambdas capture the member pointer by value and do not refer to the builder, so they
        // outlive it. self must point to a T exactly, as a cast from void* adjusts nothing.
        info_.fields.push_back({std::move(name),
                                [member](void* self, const nlohmann::json& j, ReadContext& c) {
                                    Codec<F>::Read(static_cast<T*>(self)->*member, j, c);
                                },
                                [member](const void* self, const WriteContext& c) {
                                    return Codec<F>::Write(static_cast<const T*>(self)->*member, c);
                                }});
        return *this;
    }

    /// A field read and written through accessors (a value kept private).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G (T::*get)() const, void (T::*set)(S)) {
        using F = std::remove_cvref_t<G>;
        info_.fields.push_back({std::move(name),
                                [set](void* self, const nlohmann::json& j, ReadContext& c) {
                                    // Reading goes through a temporary, so the setter is called
                                    // once with a complete value, and not at all when Read throws.
                                    // F drops const and reference from the getter's type and must
                                    // be default constructible.
                                    F value{};
                                    Codec<F>::Read(value, j, c);
                                    (static_cast<T*>(self)->*set)(std::move(value));
                                },
                                [get](const void* self, const WriteContext& c) {
                                    return Codec<F>::Write((static_cast<const T*>(self)->*get)(), c);
                                }});
        return *this;
    }

    template <class R>
    TypeBuilder& Message(std::string name, R (T::*method)()) {
        // An operation without a parameter ignores the argument, so it accepts whatever is sent
        // and reports true.
        info_.messages.push_back({std::move(name), [method](void* self, const std::any&) {
                                      (static_cast<T*>(self)->*method)();
                                      return true;
                                  }});
        return *this;
    }

    template <class R, class A>
    TypeBuilder& Message(std::string name, R (T::*method)(A)) {
        info_.messages.push_back({std::move(name), [method](void* self, const std::any& argument) {
                                      // With a float parameter, an int 3 arrives as 3.0f; a
                                      // std::string does not convert, so the method is not called
                                      // and false is returned.
                                      auto value = ArgumentCast<A>(argument);
                                      if (!value) return false;
                                      (static_cast<T*>(self)->*method)(*value);
                                      // True means the call was made; the method's own return
                                      // value is discarded.
                                      return true;
                                  }});
        return *this;
    }

private:
    // Borrowed from the registrar, which must keep it alive and in place while the builder is in
    // use.
    TypeInfo& info_;
};

} // namespace engine::reflect
