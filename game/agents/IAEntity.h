#pragma once
// IAEntity: an animal as a point of interest, with a heat map of its own
// (made when it starts; nothing reads it yet).
#include <memory>

#include "game/agents/IAInterractable.h"
#include "game/navigation/HeatMap.h"

namespace Marrowick::Wildmere {

class IAEntity : public IAInterractable {
public:
    void UpdateIA() override {}
    const HeatMap* heatMap() const { return hm_.get(); }

protected:
    void Start() override;

private:
    std::unique_ptr<HeatMap> hm_;
};

} // namespace Marrowick::Wildmere
