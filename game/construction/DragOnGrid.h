#pragma once
// DragOnGrid: carries a placeable object with a finger in edit mode — the
// component on every placeable template.
//
// A touch that moves more than 10 pixels starts a drag: the mode becomes
// alternativeMode (DragMode), the object leaves its tiles (the park keeps it
// where it was until the drop) and then follows the finger every frame,
// snapped to squares (to tile middles with isSnapOnTile), floating unsnapped
// beside the board over the "Water" layer. The footprint indicator
// (cadastreDelimitation) shows cadastreOK where the object would fit and
// cadastreKO elsewhere, any cell off the board included.
//
// The drop happens when the mode leaves DragMode (the finger lifting, or any
// mode change) and goes through the park's actions: a placed object moves
// (MoveAction), or is sent back to where it stood when refused, or is
// removed (RemoveAction) when a cell lies beside the board; a new object
// from the build menu is placed (PlaceAction) or destroyed when refused.
// A touch released without a drag is a tap: a quarter turn (TurnAction);
// a refused turn leaves the object as it was.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/Dragable.h"
#include "game/board/IVector2.h"
#include "game/board/PlacedObject.h"

namespace engine {
class Renderer;
class SoundClip;
struct Prefab;
} // namespace engine

namespace Marrowick::Wildmere {

class Decoration;

class DragOnGrid : public Dragable {
public:
    // --- Settings (template data) ---
    /// The footprint indicator, a child shown while dragging.
    engine::Ref<engine::Renderer> cadastreDelimitation;
    /// Played after a successful quarter turn.
    std::shared_ptr<engine::SoundClip> rotationSound;
    /// Snap to the middle square of a tile instead of to any square.
    bool isSnapOnTile = false;
    /// A tap turns the object.
    bool rotateOnTouch = true;
    /// Mode used while dragging.
    GameMode::States alternativeMode = GameMode::States::DragMode;

    // --- State ---
    bool _isDrag = false;
    bool _isTouch = false;
    engine::Ref<Decoration> _decoration;
    /// Screen position where the touch went down (pixels, z = 0).
    engine::Vector3 _cursorPosition{0, 0, 0};
    /// Last snapped world position.
    engine::Vector3 _lastPosition{0, 0, 0};
    /// Tile and square of the last successful drop.
    IVector2::Shared backUpTile;
    engine::Vector2 backUpsquareID{0, 0};
    /// The template a new object was made from (set by its maker, the build
    /// menu); when empty the object bank is asked by the object's name.
    std::shared_ptr<const engine::Prefab> sourceTemplate;

    bool OnTouch() override;
    bool OnRelease() override;
    void OnStateDisable(GameMode::States nextState) override;

    /// Drag start: the object leaves its tiles.
    virtual void BeginDrag();
    /// After a successful drop: remembers the place.
    virtual void DropSuccessEvent();
    /// After a refused drop sent the object back (a hook; nothing here).
    virtual void DropFailGoBack();

    /// tileID and squareID from the object's world position.
    void SetDecorationCoordone();
    /// Shows the indicator in the fits / does not fit material (arguments ignored).
    void CheckCadaste(bool forceResult, bool reslt);
    /// Drops the object where it is (see above).
    void PutPieceOnGrid();
    void Force_PutOnGrid() { PutPieceOnGrid(); }
    /// A quarter turn in place through the park.
    void ForceRotate();
    /// Starts dragging at once: the next frame sees the finger 11 pixels away.
    void ForceDrag();

    /// The object as it would stand at its current tileID and squareID.
    PlacedObject Candidate() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartDrag();
    void FollowFinger();
    void ShowIndicator(bool show);
    /// Puts the scene object back where the park has object `id`.
    void SendBack(ObjectId id);
    void DropPlaced(ObjectId id);
    void DropNew();
};

} // namespace Marrowick::Wildmere
