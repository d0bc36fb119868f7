/*
 * Passes each end of frame on to WebRequest::DeliverCompleted.
 */
#include "engine/platform/WebRequestSystem.h"

#include "engine/platform/WebRequest.h"

namespace engine {

void WebRequestSystem::EndFrame() { WebRequest::DeliverCompleted(); }

} // namespace engine
