#pragma once
// WebRequestSystem: delivers finished web requests once per frame.
//
// The program adds it to the Engine (Engine::GetOrAddSystem<WebRequestSystem>())
// at start-up; at the end of every frame it calls WebRequest::DeliverCompleted,
// so a routine waiting with co_await Until{[&] { return request.isDone(); }}
// resumes in the frame after its transfer finished.
#include "engine/core/EngineSystem.h"

namespace engine {

class WebRequestSystem : public EngineSystem {
public:
    void EndFrame() override;
};

} // namespace engine
