/*
 * Turns one finger press into either a tap that rotates the object or a drag that moves it.
 * OnTouch records the press, and Update starts the drag once the finger has travelled far enough,
 * then repositions the object each frame. OnRelease drops only by changing the mode: the drop
 * itself runs from OnStateDisable, so leaving the drag mode in another way drops the object too.
 * _isTouch and _isDrag carry the gesture between these calls. The tile and square are recomputed
 * from the world position for each fit check and drop, while the park keeps the old place until an
 * action succeeds.
 */
#include "game/construction/DragOnGrid.h"

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioLink.h"
#include "game/board/Decoration.h"
#include "game/board/Grid.h"
#include "game/board/TouchEventManager.h"
#include "game/construction/CyclingDecoration.h"
#include "game/construction/ParkEditor.h"
#include "game/construction/PrefabBank.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DragOnGrid, Dragable, t.Field("cadastreDelimitation", &DragOnGrid::cadastreDelimitation);
                     t.Field("rotationSound", &DragOnGrid::rotationSound);
                     t.Field("isSnapOnTile", &DragOnGrid::isSnapOnTile);
                     t.Field("rotateOnTouch", &DragOnGrid::rotateOnTouch););

namespace {
using Reason = ActionResult::Reason;

constexpr float kDragThreshold = 10.0f; // pixels the finger moves before a touch becomes a drag
constexpr float kDragRaise = 0.07f;     // fraction of the screen height the dragged point is raised by

bool Even(int size) { return size % 2 == 0; }
TileCoord TileOfDecoration(const Decoration& d) { return d.tileID ? Board::Tile(*d.tileID) : TileCoord{-1, -1}; }
} // namespace

void DragOnGrid::Awake() {
    Dragable::Awake();
    alternativeMode = GameMode::States::DragMode;
    ShowIndicator(false);
}

void DragOnGrid::Start() {
    _decoration = sceneObject().GetComponent<Decoration>();
    AddStates({GameMode::States::EditMode, alternativeMode});
    Dragable::Start();
}

bool DragOnGrid::OnTouch() {
    _cursorPosition = TouchEventManager::GetInputPosition();
    _isTouch = true;
    return Dragable::OnTouch();
}

bool DragOnGrid::OnRelease() {
    if (!_isDrag && _isTouch && rotateOnTouch) ForceRotate();
    // This ends a drag as well: OnStateDisable has to find _isDrag still set in order to drop the
    // object, so the flag must not be cleared before this call.
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    _isTouch = false;
    ShowIndicator(false);
    return Dragable::OnRelease();
}

void DragOnGrid::OnStateDisable(GameMode::States nextState) {
    // The switch into the drag mode made by StartDrag arrives here while _isTouch is set and
    // _isDrag is not. Without this return the press would be forgotten and Update would stop
    // following the finger.
    if (nextState == alternativeMode) return;
    if (_isDrag) {
        _isDrag = false;
        _isTouch = false;
        ShowIndicator(false);
        PutPieceOnGrid();
    } else if (_isTouch) {
        _isTouch = false;
    }
    Dragable::OnStateDisable(nextState);
}

void DragOnGrid::Update() {
    if (!_isTouch) return;
    if (!_isDrag) {
        // The frame that starts the drag does not move the object; it first follows the finger on
        // the next update.
        if (glm::distance(TouchEventManager::GetInputPosition(), _cursorPosition) > kDragThreshold) StartDrag();
        return;
    }
    FollowFinger();
}

void DragOnGrid::StartDrag() {
    if (GameMode::instance().currentState() != alternativeMode) GameMode::instance().ChangeState(alternativeMode);
    _isDrag = true;
    const int o = _decoration ? _decoration->orientation : 0;
    transform().setEulerAngles({0.0f, static_cast<float>((o * 90) % 360), 0.0f});
    BeginDrag();
    if (_decoration) AudioLink::Play(_decoration->soundOnDrag);
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->ForceRegisterTouch(this, false);
}

void DragOnGrid::FollowFinger() {
    const Grid* grid = Grid::instance();
    if (!grid || !_decoration) return;
    engine::Vector3 at{0, 0, 0};
    if (grid->FindMousePositionOnGridClamp(TouchEventManager::GetInputPosition(), at, Even(_decoration->cadastreWidth()),
                                           Even(_decoration->cadastreHeight()), isSnapOnTile, kDragRaise)) {
        transform().setPosition(at);
        _lastPosition = at;
    } else if (grid->FindMousePositionOnWater(at)) {
        transform().setPosition(at);
    }
    CheckCadaste(false, false);
}

void DragOnGrid::BeginDrag() {
    if (_decoration) _decoration->Remove();
}

void DragOnGrid::DropSuccessEvent() {
    if (!_decoration || !_decoration->tileID) return;
    backUpTile = IVector2::Make(_decoration->tileID->x, _decoration->tileID->y);
    backUpsquareID = _decoration->squareID;
}

void DragOnGrid::DropFailGoBack() {}

void DragOnGrid::SetDecorationCoordone() {
    const Grid* grid = Grid::instance();
    if (!grid || !_decoration) return;
    // An object an even number of squares wide has its middle on the line between two squares,
    // hence the half step below. If a tile line had 4 squares, g.x = 9 would give tile 2 and
    // square 1, or 0.5 for an even width.
    const bool evenW = Even(_decoration->cadastreWidth());
    const bool evenH = Even(_decoration->cadastreHeight());
    const IVector2 g = grid->FindCloserPositionInGridSquareSize(transform().position(), evenW, evenH, false);
    const int s = GameSettings::squaresByTileLine;
    // C++'s % and / keep the dividend's sign and truncate toward zero, as the
    // board's coordinates expect; a point beside the board lands off it.
    _decoration->squareID = {static_cast<float>(g.x % s) - (evenW ? 0.5f : 0.0f),
                             static_cast<float>(g.y % s) - (evenH ? 0.5f : 0.0f)};
    _decoration->tileID = IVector2::Make(g.x / s, g.y / s);
}

PlacedObject DragOnGrid::Candidate() const {
    PlacedObject object;
    if (!_decoration) return object;
    object.tile = TileOfDecoration(*_decoration);
    object.square = _decoration->squareID;
    object.orientation = _decoration->orientation;
    object.footprint = _decoration->footprint();
    object.canBeOnWater = _decoration->canBeOnWater;
    object.canBeOnDirt = _decoration->canBeOnDirt;
    return object;
}

void DragOnGrid::ShowIndicator(bool show) {
    if (engine::Renderer* indicator = cadastreDelimitation.get()) indicator->sceneObject().SetActive(show);
}

void DragOnGrid::CheckCadaste(bool /*forceResult*/, bool /*reslt*/) {
    engine::Renderer* indicator = cadastreDelimitation.get();
    if (!indicator) {
        engine::Log::Error("Cadastre isn't define on " + sceneObject().name());
        return;
    }
    SetDecorationCoordone();
    // The indicator is hidden between drags, so the scale is set at the first check of a drag
    // only. For a cycling decoration with cadastreWidth 2 and cadastreHeight 3, x and z become 2
    // and 3 at orientations 0 and 2, and 3 and 2 at orientations 1 and 3.
    if (!indicator->sceneObject().activeSelf()) {
        if (dynamic_cast<CyclingDecoration*>(_decoration.get())) {
            const bool even = _decoration->orientation % 2 == 0;
            const int a = even ? _decoration->cadastreWidth() : _decoration->cadastreHeight();
            const int b = even ? _decoration->cadastreHeight() : _decoration->cadastreWidth();
            indicator->transform().setLocalScale(
                {static_cast<float>(a), static_cast<float>(_decoration->levelQt()), static_cast<float>(b)});
        }
        ShowIndicator(true);
    }
    // The park's own rule, so the colour always tells what the drop will do;
    // a cell off the board does not fit.
    const Grid* grid = Grid::instance();
    // The park still lists a dragged object at its old place until the drop, so the check is told
    // which object is asking; a new object has id 0.
    const bool fits = grid && grid->park().Fits(Candidate(), grid->PlacedId(_decoration.get())).ok();
    const std::shared_ptr<engine::Material>& wanted = fits ? cadastreOK : cadastreKO;
    if (wanted && indicator->sharedMaterial() != wanted) indicator->setSharedMaterial(wanted);
}

void DragOnGrid::PutPieceOnGrid() {
    Grid* grid = Grid::instance();
    if (!grid || !_decoration) return;
    // Both drop paths read the tile and square through Candidate, so these must match the final
    // position first.
    SetDecorationCoordone();
    const ObjectId id = grid->PlacedId(_decoration.get());
    if (id != 0) {
        DropPlaced(id);
    } else {
        DropNew();
    }
}

void DragOnGrid::DropPlaced(ObjectId id) {
    Grid& grid = *Grid::instance();
    const PlacedObject moved = Candidate();
    const ActionResult result = ParkEditor::Do(grid, MoveAction{id, moved.tile, moved.square});
    // Unchanged counts as a success, yet BeginDrag has already taken the object off its tiles and
    // no move puts it back, so SendBack has to.
    if (result.ok() || result.reason == Reason::Unchanged) {
        if (!result.ok()) SendBack(id); // dropped where it stood: back on its tiles
        AudioLink::Play(_decoration->soundOnDropSucces);
        DropSuccessEvent();
        return;
    }
    if (result.reason == Reason::OffBoard) {
        // A drop beside the board deletes the object (an undoable removal).
        ParkEditor::Do(grid, RemoveAction{id});
        return;
    }
    SendBack(id);
    DropFailGoBack();
    AudioLink::Play(_decoration->soundOnDropFail);
}

void DragOnGrid::SendBack(ObjectId id) {
    Grid& grid = *Grid::instance();
    // The place comes from the park's record, since tileID and squareID on the decoration already
    // hold the spot of the drop.
    const PlacedObject* object = grid.park().Find(id);
    if (!object) return;
    _decoration->Remove();
    _decoration->tileID = IVector2::Make(object->tile.x, object->tile.y);
    _decoration->squareID = object->square;
    grid.AddSimpleDecoration(_decoration.get());
}

void DragOnGrid::DropNew() {
    Grid& grid = *Grid::instance();
    std::shared_ptr<const engine::Prefab> prefab =
        sourceTemplate ? sourceTemplate : PrefabBank::instance().Find(sceneObject().name(), EGridElementType::Decoration);
    const PlacedObject at = Candidate();
    const auto* cycling = dynamic_cast<const CyclingDecoration*>(_decoration.get());
    PlaceAction place =
        PlaceAction::Make(std::move(prefab), at.tile, at.square, at.orientation, cycling ? cycling->currentCyclingPosition() : 0);
    // The scene object already in hand goes along as the view of the new entry; if the park
    // refuses it, it is destroyed below.
    place.view = _decoration.get();
    if (ParkEditor::Do(grid, std::move(place)).ok()) {
        AudioLink::Play(_decoration->soundOnDropSucces);
        DropSuccessEvent();
        return;
    }
    // A new object that does not fit, or dropped beside the board, goes.
    engine::Object::Destroy(&sceneObject());
}

void DragOnGrid::ForceRotate() {
    Grid* grid = Grid::instance();
    const ObjectId id = grid ? grid->PlacedId(_decoration.get()) : 0;
    // A new object that is not in the park yet has id 0 and does not turn.
    if (id == 0) return;
    // Orientations run from 0 to 3, so a turn from 3 gives (3 + 1) % 4 = 0.
    const int target = (_decoration->orientation + 1) % 4;
    // A turn that collides is refused and leaves the object as it was.
    if (ParkEditor::Do(*grid, TurnAction{id, target}).ok()) AudioLink::Play(rotationSound);
}

// The start point is put 11 pixels off the finger, just above kDragThreshold, so with the finger
// held still the next Update that finds _isTouch set starts the drag. Raising the threshold to 11
// or more would break this.
void DragOnGrid::ForceDrag() { _cursorPosition = TouchEventManager::GetInputPosition() + engine::Vector3{0, 11, 0}; }

} // namespace Marrowick::Wildmere
