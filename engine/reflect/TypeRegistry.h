#pragma once
// TypeRegistry: every reflected type by name and by C++ type. Types register
// themselves at start-up (see Registrar.h); scenes and templates then name
// components and fields as data.
//
// Also installs the engine's SendMessage dispatcher: a message reaches a
// component when its type or a base registered an operation of that name.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

class TypeRegistry {
public:
    /// Adds `info`; a second type under the same name replaces nothing and is
    /// reported. Installs the message dispatcher on first use.
    static void Add(TypeInfo info);
    /// Pointers stay valid for the whole process.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    /// The most derived registered type of `component`, or null.
    static const TypeInfo* Of(const Component& component);

    /// Reads `fields` (a JSON object) into `self` of type `info` and its
    /// bases. Unknown names and unreadable values are logged via `context`
    /// under `where`; the rest is read.
    static void ReadFields(const TypeInfo& info, void* self, const nlohmann::json& fields, ReadContext& context,
                           const std::string& where);
    /// Reads the fields of a component (of its registered type and bases).
    static void ReadFields(Component& component, const nlohmann::json& fields, ReadContext& context);
    /// Writes every field of `self` (type `info` and bases) into an object.
    static nlohmann::json WriteFields(const TypeInfo& info, const void* self, const WriteContext& context);
    static nlohmann::json WriteFields(Component& component, const WriteContext& context);

    /// Calls message `name` on `component`; true when its type has one.
    static bool Invoke(Component& component, std::string_view name, const std::any& argument);
};

} // namespace engine::reflect
