#pragma once
// MessageCall: an operation called by name on an object, kept as data — how
// scenes wire a button's click without code (Button::onClickMessages):
//
//   "onClick": [ {"target": "Canvas/Menu", "message": "Open"},
//                {"target": "Board", "message": "Paint", "argument": 3} ]
//
// The target is a path inside the same scene or template (see ReadContext);
// the message reaches every component of the target that registered it
// (SceneObject::SendMessage). The argument is null (none), true/false, a
// whole number (int), a number (float), a string, or {"object": "<path>"}
// (passed as SceneObject*).
#include <string>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Codec.h"

namespace engine {

using MessageArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

struct MessageCall {
    Ref<SceneObject> target;
    std::string message;
    MessageArgument argument;

    /// Sends the message to the target; false (nothing sent) when the target is absent.
    bool Invoke() const;
};

} // namespace engine

namespace engine::reflect {

template <>
struct Codec<MessageArgument> {
    static void Read(MessageArgument& argument, const nlohmann::json& j, ReadContext& context);
    static nlohmann::json Write(const MessageArgument& argument, const WriteContext& context);
};

} // namespace engine::reflect
