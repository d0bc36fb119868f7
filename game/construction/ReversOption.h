#pragma once
// ReversOption: the open park's action history (Grid::revert()), made with
// the board and gone with it, so loading another park starts a new one.
//
// Each entry is one gesture: a park action as it was done and the action
// that undoes it (a whole brush stroke is one entry). ParkEditor records
// into it and walks it: undo steps back over the latest entry, redo steps
// forward again; recording a new gesture drops the entries ahead. The
// history keeps the latest maxiumActionRecorded gestures, across mode
// switches.
//
// Indices count gestures since the park opened: indexEnd() is the number
// done (and not undone); entries before indexFirst() were dropped.
// indexBegin() marks the start of a tracked range (StartTrackingActions).
#include <deque>

#include "game/board/IVector2.h"
#include "game/construction/ParkAction.h"

namespace Marrowick::Wildmere {

class Grid;

class ReversOption {
public:
    /// One construction action, as the history describes it.
    struct ReverseDataInfo {
        enum class actionType : int {
            AddStructure = 0,
            AddDecoration = 1,
            RemoveStructure = 2,
            RemoveDecoration = 3,
            PaintArea = 4,
        };
        actionType effect = actionType::AddStructure;
        /// Tile and square concerned (tile 0..10, square 0..2 each).
        IVector2 tileID;
        IVector2 squareID;
        /// Index of the object or paint concerned.
        int index = 0;
        /// The action belongs to the same gesture as the one before it.
        bool linkWihPreviousAction = false;
    };

    /// One undoable gesture.
    struct Gesture {
        ParkAction done;
        ParkAction undo;
    };

    /// Number of gestures kept.
    static constexpr int maxiumActionRecorded = 500;

    /// `grid`: the board whose park the history belongs to (null: reverts do nothing).
    explicit ReversOption(Grid* grid = nullptr) : _grid(grid) {}

    bool isRecording() const { return _isRecording; }
    void setRecording(bool recording) { _isRecording = recording; }
    /// Start of a tracked range: begin = end; recording on.
    void StartTrackingActions();
    /// Forgets the gestures done so far (they can no longer be undone): begin = end.
    void PurgeList();
    /// Undoes the gestures of the tracked range, latest first.
    void RevertAllActions();
    /// Undoes gesture number `actionID` and every later one, latest first.
    void RevertAction(int actionID);

    int indexBegin() const { return _indexBegin; }
    int indexEnd() const { return _indexEnd; }
    int indexFirst() const { return _indexFirst; }
    bool canUndo() const { return _indexEnd > _indexFirst; }
    bool canRedo() const { return _indexEnd - _indexFirst < static_cast<int>(_entries.size()); }

    // --- Bookkeeping (ParkEditor) ---
    /// Appends a gesture at the end, dropping the redo entries and the oldest beyond capacity.
    void Record(ParkAction done, ParkAction undo);
    /// The gesture undo would step back over / redo would step over; null when none.
    Gesture* latest();
    Gesture* next();
    void StepBack() { --_indexEnd; }
    void StepForward() { ++_indexEnd; }
    /// The stroke under way: its entry collects squares as they are painted.
    bool strokeOpen() const { return _strokeOpen; }
    void setStrokeOpen(bool open) { _strokeOpen = open; }
    /// Forgets every gesture.
    void Clear();

private:
    Grid* _grid;
    std::deque<Gesture> _entries;
    int _indexBegin = 0;
    int _indexEnd = 0;
    int _indexFirst = 0;
    bool _isRecording = true;
    bool _strokeOpen = false;
};

} // namespace Marrowick::Wildmere
