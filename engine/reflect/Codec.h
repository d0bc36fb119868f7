#pragma once
// Codec<T>: reads a field of type T from JSON and writes it back.
//
// Known forms: numbers; bools; strings; enums by name (EnumNames) or number;
// Vector2/3/4 as [x, y(, z(, w))]; Quaternion as Euler degrees [x, y, z];
// Color as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"; std::vector<T> as an
// array; Ref<T> as a reference (see ReadContext); registered records as an
// object of their fields. Other modules add codecs for their own types by
// specialising Codec (asset references: engine/assets/AssetCodec.h).
// Read throws FieldError on a value of the wrong form.
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WriteContext.h"

namespace engine::reflect {

template <class T, class Enable = void>
struct Codec {
    // Records: a registered plain struct, read field by field.
    static void Read(T& value, const nlohmann::json& j, ReadContext& context) {
        const TypeInfo* info = TypeRegistry::Find(typeid(T));
        if (!info) throw FieldError("this type is not registered for loading");
        if (!j.is_object()) throw FieldError("expected an object, got " + j.dump());
        TypeRegistry::ReadFields(*info, &value, j, context, info->name);
    }
    static nlohmann::json Write(const T& value, const WriteContext& context) {
        const TypeInfo* info = TypeRegistry::Find(typeid(T));
        return info ? TypeRegistry::WriteFields(*info, &value, context) : nlohmann::json::object();
    }
};

template <>
struct Codec<bool> {
    static void Read(bool& v, const nlohmann::json& j, ReadContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else throw FieldError("expected true or false, got " + j.dump());
    }
    static nlohmann::json Write(bool v, const WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + j.dump());
        }
        v = j.get<T>();
    }
    static nlohmann::json Write(T v, const WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(std::string& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, const WriteContext&) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const nlohmann::json& j, ReadContext&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<long long>());
        } else if (j.is_string()) {
            auto parsed = EnumNames<E>::Parse(j.get<std::string>());
            if (!parsed) throw FieldError("unknown value " + j.dump());
            v = *parsed;
        } else {
            throw FieldError("expected a name or a number, got " + j.dump());
        }
    }
    static nlohmann::json Write(E v, const WriteContext&) {
        if (EnumNames<E>::known()) return EnumNames<E>::Name(v);
        return static_cast<long long>(v);
    }
};

namespace detail {
/// Reads an array of `count` numbers (or up to `count` when `minimum` is less).
void ReadFloats(const nlohmann::json& j, float* out, int minimum, int count);
} // namespace detail

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    static void Read(glm::vec<N, float, glm::defaultp>& v, const nlohmann::json& j, ReadContext&) {
        detail::ReadFloats(j, &v[0], N, N);
    }
    static nlohmann::json Write(const glm::vec<N, float, glm::defaultp>& v, const WriteContext&) {
        auto a = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

template <>
struct Codec<Quaternion> {
    static void Read(Quaternion& q, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Quaternion& q, const WriteContext&);
};

template <>
struct Codec<Color> {
    static void Read(Color& c, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Color& c, const WriteContext&);
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& v, const nlohmann::json& j, ReadContext& context) {
        if (!j.is_array()) throw FieldError("expected an array, got " + j.dump());
        // Sized first: element references are resolved later by address.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) { // packed bits: no reference to an element
                bool flag = false;
                Codec<bool>::Read(flag, j[i], context);
                v[i] = flag;
            } else {
                Codec<T>::Read(v[i], j[i], context);
            }
        }
    }
    static nlohmann::json Write(const std::vector<T>& v, const WriteContext& context) {
        auto a = nlohmann::json::array();
        for (const T& item : v) a.push_back(Codec<T>::Write(item, context));
        return a;
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& ref, const nlohmann::json& j, ReadContext& context) {
        ref.reset();
        context.DeferReference(j, [&ref](SceneObject* target) {
            if (!target) return;
            if constexpr (std::is_same_v<T, SceneObject>) ref = target;
            else ref = target->GetComponent<T>();
        });
    }
    static nlohmann::json Write(const Ref<T>& ref, const WriteContext& context) {
        T* target = ref.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return context.Reference(target);
        else return context.Reference(&target->sceneObject());
    }
};

} // namespace engine::reflect
