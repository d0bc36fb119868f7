/*
 * Delivers a stored message to its target object and converts the argument between JSON, the
 * variant and the std::any that SendMessage takes. Read and Write mirror each other, so a new
 * argument type needs a branch in Read and may need one in Write and ToAny.
 */
#include "engine/ui/MessageCall.h"

#include <any>

namespace engine {
namespace {
// The any holds exactly the variant's type, so an int argument arrives as int and not float.
// References are unwrapped to what get() returns, and monostate becomes an empty any.
std::any ToAny(const MessageArgument& argument) {
    return std::visit(
        [](const auto& value) -> std::any {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, Ref<SceneObject>>) return value.get();
            else return value;
        },
        argument);
}
} // namespace

bool MessageCall::Invoke() const {
    SceneObject* receiver = target.get();
    if (!receiver) return false;
    receiver->SendMessage(message, ToAny(argument));
    return true;
}

} // namespace engine

namespace engine::reflect {

void Codec<MessageArgument>::Read(MessageArgument& argument, const nlohmann::json& j, ReadContext& context) {
    // Integers are tested before general numbers because they satisfy both checks: 3 is read as
    // int, 3.5 as float.
    if (j.is_null()) argument = std::monostate{};
    else if (j.is_boolean()) argument = j.get<bool>();
    else if (j.is_number_integer()) argument = j.get<int>();
    else if (j.is_number()) argument = j.get<float>();
    else if (j.is_string()) argument = j.get<std::string>();
    else if (j.is_object() && j.contains("object")) {
        // Resolved later by address: the variant holds the reference from here on.
        Codec<Ref<SceneObject>>::Read(argument.emplace<Ref<SceneObject>>(), j["object"], context);
    } else {
        // Thrown before any assignment, so the argument keeps its previous value.
        throw FieldError("expected null, true/false, a number, a string or {\"object\": path}, got " + j.dump());
    }
}

nlohmann::json Codec<MessageArgument>::Write(const MessageArgument& argument, const WriteContext& context) {
    return std::visit(
        [&context](const auto& value) -> nlohmann::json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
                // Wrapped in an object so that Read can tell a reference from a plain string.
                return {{"object", Codec<Ref<SceneObject>>::Write(value, context)}};
            } else {
                return value;
            }
        },
        argument);
}

} // namespace engine::reflect
