/*
 * Looks up types, fields and messages by name at run time, so objects can be read, written and
 * called from data. Add fills one shared set of tables, and both Find lookups return pointers into
 * it. Reading, writing and invoking walk a type's Chain, from the type itself up through its
 * registered bases, and ask for an object pointer suited to the type that owns the field or
 * message. A component whose type is not registered reads nothing, writes an empty object and
 * answers false to messages.
 */
#include "engine/reflect/TypeRegistry.h"

#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/WriteContext.h"

namespace engine::reflect {
namespace {
struct Tables {
    std::deque<TypeInfo> types; // stable addresses
    // The transparent std::less<> lets Find search with a string_view without building a
    // std::string first.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Tables& Get() {
    // Constructed on the first call, so types that register during static initialisation find the
    // tables ready, whatever order the source files initialise in.
    static Tables tables;
    return tables;
}

bool Dispatch(Component& component, std::string_view name, const std::any& argument) {
    return TypeRegistry::Invoke(component, name, argument);
}

// The chain starts at the most derived type, so a field there hides one of the same name in a
// base. `owner` is set only on a match and tells the caller which type's object pointer the field
// expects.
const FieldInfo* FindField(const std::vector<const TypeInfo*>& chain, const std::string& name, const TypeInfo** owner) {
    for (const TypeInfo* t : chain) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == name) {
                *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}
} // namespace

// The base is looked up on every call instead of being stored, so a type may register before its
// base does. While the base is unregistered, the chain ends here.
const TypeInfo* TypeInfo::base() const { return baseType ? TypeRegistry::Find(*baseType) : nullptr; }

std::vector<const TypeInfo*> TypeInfo::Chain() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    return chain;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t : Chain()) {
        if (t->name == typeName) return true;
    }
    return false;
}

void TypeRegistry::Add(TypeInfo info) {
    Tables& t = Get();
    if (t.byName.count(info.name)) {
        Log::Error("Two types are registered under the name '" + info.name + "'");
        return;
    }
    // `info` is moved from here on, so the map keys below are taken from the stored copy.
    t.types.push_back(std::move(info));
    const TypeInfo* added = &t.types.back();
    t.byName.emplace(added->name, added);
    t.byType.emplace(added->type, added);
    SetMessageDispatcher(&Dispatch);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& m = Get().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& m = Get().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& component) { return Find(typeid(component)); }

namespace {
using SelfOf = std::function<void*(const TypeInfo&)>;

void ReadChain(const TypeInfo& info, const SelfOf& selfOf, const nlohmann::json& fields, ReadContext& context,
               const std::string& where) {
    const auto chain = info.Chain();
    for (const auto& [name, value] : fields.items()) {
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = FindField(chain, name, &owner);
        if (!field) {
            context.ReportFieldError(where, "unknown field '" + name + "'");
            continue;
        }
        // Caught per field, so one bad value does not stop the fields after it. A bad "speed" read
        // under "Door" is reported as "Door.speed".
        try {
            field->read(selfOf(*owner), value, context);
        } catch (const FieldError& e) {
            context.ReportFieldError(where + "." + name, e.what());
        } catch (const nlohmann::json::exception& e) {
            context.ReportFieldError(where + "." + name, e.what());
        }
    }
}

nlohmann::json WriteChain(const TypeInfo& info, const SelfOf& selfOf, const WriteContext& context) {
    nlohmann::json out = nlohmann::json::object();
    for (const TypeInfo* t : info.Chain()) {
        const void* self = selfOf(*t);
        for (const FieldInfo& f : t->fields) out[f.name] = f.write(self, context);
    }
    return out;
}
} // namespace

void TypeRegistry::ReadFields(const TypeInfo& info, void* self, const nlohmann::json& fields, ReadContext& context,
                              const std::string& where) {
    // The caller's pointer serves unchanged for the type and its bases; the component overload
    // converts it for each type through cast.
    ReadChain(info, [self](const TypeInfo&) { return self; }, fields, context, where);
}

void TypeRegistry::ReadFields(Component& component, const nlohmann::json& fields, ReadContext& context) {
    if (const TypeInfo* info = Of(component)) {
        ReadChain(*info, [&component](const TypeInfo& t) { return t.cast(&component); }, fields, context, info->name);
    }
}

nlohmann::json TypeRegistry::WriteFields(const TypeInfo& info, const void* self, const WriteContext& context) {
    return WriteChain(info, [self](const TypeInfo&) { return const_cast<void*>(self); }, context);
}

nlohmann::json TypeRegistry::WriteFields(Component& component, const WriteContext& context) {
    const TypeInfo* info = Of(component);
    if (!info) return nlohmann::json::object();
    return WriteChain(*info, [&component](const TypeInfo& t) { return t.cast(&component); }, context);
}

bool TypeRegistry::Invoke(Component& component, std::string_view name, const std::any& argument) {
    const TypeInfo* info = Of(component);
    if (!info) return false;
    for (const TypeInfo* t : info->Chain()) {
        for (const MessageInfo& m : t->messages) {
            if (m.name == name) return m.invoke(t->cast(&component), argument);
        }
    }
    return false;
}

} // namespace engine::reflect
