#pragma once
// ICyclingInterraction: base of the stand-alone cyclers, which step through
// a list on their object (clips, materials, colliders) each time they are
// triggered (GoNext, GoNextPingPong: bound by name in scenes and templates,
// or called by touch reactions). Just before the first update the subclass
// prepares its targets and sets _limitMax (Prepare); then the position is 0
// and PlayIt shows it. Unlike a CyclingDecoration, the position is not saved.
#include "engine/core/Behaviour.h"

namespace Marrowick::Wildmere {

class ICyclingInterraction : public engine::Behaviour {
public:
    int _currentId = 0;
    int _goWay = 1;
    int _limitMax = 0;

    /// Steps forwards / back and forth, then PlayIt.
    void GoNext();
    void GoNextPingPong();

protected:
    void Start() override;
    /// Sets _limitMax and readies the targets.
    virtual void Prepare() = 0;
    /// Shows position _currentId.
    virtual void PlayIt() = 0;
};

} // namespace Marrowick::Wildmere
