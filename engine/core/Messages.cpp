/*
 * Holds the one dispatcher pointer that SendMessage reads; it is null until one is installed.
 */
#include "engine/core/Messages.h"

namespace engine {
namespace {
MessageDispatcher gDispatcher = nullptr;
}

void SetMessageDispatcher(MessageDispatcher dispatcher) { gDispatcher = dispatcher; }
MessageDispatcher GetMessageDispatcher() { return gDispatcher; }

} // namespace engine
