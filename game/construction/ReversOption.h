#pragma once
// ReversOption: the board's action history (Grid::revert()). It defines the
// record of one construction action and the bookkeeping of a bounded
// history of maxiumActionRecorded entries. Construction actions cannot be
// undone in this game: nothing records into it and the revert operations
// leave the board unchanged.
//
// Usual order: made with the board (recording on) -> StartTrackingActions()
// at the start of a session of edits -> PurgeList() to forget them.
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {

class ReversOption {
public:
    /// One construction action.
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

    /// Capacity of the history.
    static constexpr int maxiumActionRecorded = 20;

    bool isRecording() const { return _isRecording; }
    /// Start of a tracked range: begin = end; recording on.
    void StartTrackingActions();
    /// Forgets the tracked range: begin = end.
    void PurgeList();
    /// No effect: actions are not undone.
    void RevertAllActions();
    /// No effect: actions are not undone.
    void RevertAction(int actionID);

    int indexBegin() const { return _indexBegin; }
    int indexEnd() const { return _indexEnd; }

private:
    int _indexBegin = 0;
    int _indexEnd = 0;
    bool _isRecording = true;
};

} // namespace Marrowick::Wildmere
