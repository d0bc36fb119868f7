/*
 * Moves an object through its looks and applies each look's parts. A step request first checks the
 * seats, then computes the next position. It goes to the park as an action when the object has a
 * park id, and otherwise straight to ShowPosition, which stores the position before PlayIt applies
 * the look. Start has to run before any stepping, because until then the position count is 0 and
 * both stepping rules return 0.
 */
#include "game/construction/CyclingDecoration.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/agents/InteractionWithCharacterPlacementMultiple.h"
#include "game/board/Grid.h"
#include "game/construction/CyclingSteps.h"
#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(CyclingDecoration::CyclingComponent, t.Field("mat", &CyclingDecoration::CyclingComponent::mat);
                  t.Field("col", &CyclingDecoration::CyclingComponent::col);
                  t.Field("anim", &CyclingDecoration::CyclingComponent::anim);
                  t.Field("interactionWithCharacter", &CyclingDecoration::CyclingComponent::interactionWithCharacter););

WM_REFLECT_COMPONENT(CyclingDecoration, Decoration, t.Field("toEnable", &CyclingDecoration::toEnable);
                     t.Field("useMultipleTargetRenderer", &CyclingDecoration::useMultipleTargetRenderer);
                     t.Field("targetRenderer", &CyclingDecoration::targetRenderer);
                     t.Field("targetRenderers", &CyclingDecoration::targetRenderers);
                     t.Field("_currentId", &CyclingDecoration::_currentId);
                     t.Message("GoNext", &CyclingDecoration::GoNext);
                     t.Message("GoNextPingPong", &CyclingDecoration::GoNextPingPong););

// The value is stored unchecked, so Start and PlayIt do the range checks. Both ids are updated
// before the event, so a listener that reads the position back gets the new one.
void CyclingDecoration::setCurrentCyclingPosition(int value) {
    _previousId = _currentId;
    _currentId = value;
    eventChangeID.Invoke(value);
}

void CyclingDecoration::Start() {
    Decoration::Start();
    _limitMax = static_cast<int>(toEnable.size());
    _anim = sceneObject().GetComponent<engine::ClipPlayer>();
    script = sceneObject().GetComponent<InteractionWithCharacterPlacementMultiple>();
    // A stored position equal to the number of looks is as invalid as one above it.
    if (_currentId < 0 || _currentId >= _limitMax) _currentId = 0;
    // Drops whatever an earlier position change left here. With stored position 2, the loop below
    // turns off colliders 1 onwards, then PlayIt turns off collider 0 and turns on collider 2.
    _previousId = 0;
    if (!toEnable.empty() && toEnable.front().col) {
        for (std::size_t i = 1; i < toEnable.size(); ++i) {
            if (engine::Collider* c = toEnable[i].col.get()) c->setEnabled(false);
        }
    }
    PlayIt();
}

int CyclingDecoration::NextPosition() const { return CyclingSteps::Next(_currentId, _limitMax); }

// Can flip _goWay even if the step is then refused: with three looks, at position 2 going up, it
// becomes -1 and the result is 1.
int CyclingDecoration::NextPingPongPosition() { return CyclingSteps::NextPingPong(_currentId, _goWay, _limitMax); }

bool CyclingDecoration::HeldBySeats() {
    InteractionWithCharacterPlacementMultiple* seats = script.get();
    if (!seats) return false;
    if (seats->IsEjected()) {
        seats->SetEjected(false);
        return true;
    }
    return seats->CurrentCharacterNumber() > 0;
}

void CyclingDecoration::GoNext() {
    if (!HeldBySeats()) StepTo(NextPosition());
}

void CyclingDecoration::GoNextPingPong() {
    if (!HeldBySeats()) StepTo(NextPingPongPosition());
}

void CyclingDecoration::StepTo(int position) {
    Grid* grid = Grid::instance();
    const ObjectId id = grid ? grid->PlacedId(this) : 0;
    // When the action is refused, a placed object keeps its look, so what is shown does not depart
    // from the park's data.
    if (id != 0 && ParkEditor::Do(*grid, CycleAction{id, position}).ok()) return;
    if (id == 0) ShowPosition(position);
}

void CyclingDecoration::ShowPosition(int position) {
    setCurrentCyclingPosition(position);
    PlayIt();
}

void CyclingDecoration::PlayIt() {
    if (_currentId < 0 || _currentId >= static_cast<int>(toEnable.size())) return;
    const CyclingComponent& e = toEnable[static_cast<std::size_t>(_currentId)];
    for (const engine::Ref<InteractionWithCharacter>& spot : e.interactionWithCharacter) {
        // The count is read once, which bounds the loop; an empty reference counts as 0.
        for (int held = spot ? spot->HeldCharacterCount() : 0; held > 0; --held) spot->ReleaseCharacter();
    }
    if (e.anim && _anim) {
        _anim->setClip(e.anim);
        _anim->Play();
    }
    if (e.col) {
        // The old collider goes off before the new one goes on: showing the same position twice
        // makes both the same collider, which must end up enabled.
        if (_previousId >= 0 && _previousId < static_cast<int>(toEnable.size())) {
            if (engine::Collider* old = toEnable[static_cast<std::size_t>(_previousId)].col.get()) old->setEnabled(false);
        }
        e.col->setEnabled(true);
    }
    if (!e.mat) return;
    if (!useMultipleTargetRenderer) {
        if (engine::Renderer* r = targetRenderer.get()) r->setSharedMaterial(e.mat);
        return;
    }
    for (const engine::Ref<engine::Renderer>& r : targetRenderers) {
        if (r) r->setSharedMaterial(e.mat);
    }
}

} // namespace Marrowick::Wildmere
