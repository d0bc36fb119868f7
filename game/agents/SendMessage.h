#pragma once
// SendMessage: a touch calls the operation `toCall` on every component of
// `target` that has one (the engine's by-name message): at once with
// isOnTouch, otherwise when the finger lifts, and not at all when the touch
// is cancelled or the mode changes before then.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/TouchableAndRelease.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class SendMessage : public TouchableAndRelease {
public:
    /// With isOnTouch sends and answers false; otherwise asks for the release.
    bool OnTouch() override;
    /// Sends if a touch is pending; answers true.
    bool OnRelease() override;
    void ResetRelease() override { _isTouch = false; }
    void OnStateDisable(GameMode::States nextState) override;
    /// Sends at once.
    void ForceSendMessage();

    std::vector<GameMode::States> gameState;
    engine::Ref<engine::SceneObject> target;
    std::string toCall;
    bool isOnTouch = false;

protected:
    void Start() override;

    bool _isTouch = false;
};

} // namespace Marrowick::Wildmere
