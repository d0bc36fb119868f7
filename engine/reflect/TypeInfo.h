#pragma once
// TypeInfo: what the registry knows of one reflected type — a component or a
// plain record: its name, its base, how to make one, its fields and its
// messages (operations callable by name).
//
// Field and message functions take a pointer to the registering type itself
// (`cast` turns a Component* into it), so bases with several parents work.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
}

namespace engine::reflect {

class ReadContext;
class WriteContext;

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, ReadContext& context)> read;
    std::function<nlohmann::json(const void* self, const WriteContext& context)> write;
};

struct MessageInfo {
    std::string name;
    /// Calls the operation; false when `argument` does not fit its parameter.
    std::function<bool(void* self, const std::any& argument)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> baseType;
    /// Null for abstract types and records.
    std::function<std::unique_ptr<Component>()> create;
    /// Component* to this type (null if it is not one); null for records.
    std::function<void*(Component*)> cast;
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;

    /// The registered base, or null.
    const TypeInfo* base() const;
    /// This type and its registered bases, most derived first.
    std::vector<const TypeInfo*> Chain() const;
    bool IsA(const std::string& typeName) const;
};

} // namespace engine::reflect
