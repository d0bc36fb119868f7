#pragma once
// DisableOnKFTU: removes its own scene object as soon as it is created, so
// that object never takes part in the scene (content kept in scene files
// but left out of this build of the game).
#include "engine/core/Behaviour.h"

class DisableOnKFTU : public engine::Behaviour {
protected:
    void Awake() override;
};
