#pragma once
// IAInterractable: a point of interest for one kind of animal. It registers
// with IAManager when it starts and leaves when destroyed; on each manager
// update it writes its attractiveness into its kind's heat map at the node
// nearest to it.
#include "engine/core/Behaviour.h"
#include "game/agents/EntityType.h"

namespace Marrowick::Wildmere {

class IAInterractable : public engine::Behaviour {
public:
    EntityType Type() const { return entityType; }
    virtual void UpdateStates();
    virtual void UpdateIA() {}

    int attractivness = 5;

protected:
    void Start() override;
    void OnDestroy() override;

    EntityType entityType = EntityType::None;

    friend struct IAInterractableFields;
};

} // namespace Marrowick::Wildmere
