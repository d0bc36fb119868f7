#pragma once
// ParkModel: the whole park as plain data — the paint of every square of
// the 33 x 33 board, which object occupies each square at each level, the
// placed objects, and night or day. It is the one place the park's state
// lives: Grid, Tile and the placed scene objects are views that follow it,
// and every change goes through a park action (game/construction), whose
// const check reads this model and whose apply step writes it.
//
// Usual order: Grid makes it with the board; the tiles lay the starting
// ground into it (LayStartingGround) before their first update; from then
// on only actions write it (SetPaint, Add, Remove, Turn, SetNight).
//
// Squares are global squares (BoardCoordinates.h); queries take squares on
// the board (OnBoard), levels 0..GameSettings::maximumHeightofCadastre - 1.
#include <map>
#include <span>
#include <vector>

#include "game/board/ActionResult.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/PlacedObject.h"

namespace Marrowick::Wildmere {

class ParkModel {
public:
    /// A square's paint id and the index of its colour in that paint's
    /// palette (-1: the paint has no palette).
    struct SquarePaint {
        int paint = 0;
        int colorIndex = -1;
        friend bool operator==(const SquarePaint&, const SquarePaint&) = default;
    };

    /// Every square on paint `startingPaint` (colour not yet drawn), no objects, day.
    explicit ParkModel(int startingPaint = 0);

    // --- Queries ---
    SquarePaint PaintAt(const GlobalSquare& g) const { return paints_[Key(g)]; }
    /// The object occupying `g` at `level`, or 0.
    ObjectId OccupantAt(const GlobalSquare& g, int level) const;
    /// Every square's paint, by Board::SquareKey: for whole-board passes.
    /// Valid while the model lives.
    std::span<const SquarePaint> paints() const { return paints_; }
    /// Every square's occupant at `level` (0..maximumHeightofCadastre - 1)
    /// or 0, by Board::SquareKey. Valid while the model lives.
    std::span<const ObjectId> OccupantsAt(int level) const;
    /// The placed object, or null. Valid until the model next changes.
    const PlacedObject* Find(ObjectId id) const;
    const std::map<ObjectId, PlacedObject>& objects() const { return objects_; }
    bool night() const { return night_; }
    /// Number of paint ids the board knows (its paint table's length).
    int paintCount() const { return paintCount_; }
    /// Would `object` stand where it says, ignoring the squares held by
    /// `ignoring` (the object itself when it turns)? Misaligned when its
    /// centre is not whole on an odd side and half on an even one (it would
    /// cover no square), OffBoard when any cell
    /// of its rectangle lies off the board, Occupied when a flagged cell is
    /// taken at its level, UnsuitableGround when its ground rules refuse the
    /// paint under a flagged cell; None otherwise.
    ActionResult Fits(const PlacedObject& object, ObjectId ignoring = 0) const;
    /// The id the next new object gets.
    ObjectId nextId() const { return nextId_; }

    // --- Changes (park actions and the board's set-up only) ---
    void setPaintCount(int count) { paintCount_ = count; }
    /// The starting ground as the tiles drew it; not an action (the park
    /// begins with it).
    void LayStartingGround(const GlobalSquare& g, SquarePaint paint) { paints_[Key(g)] = paint; }
    void SetPaint(const GlobalSquare& g, SquarePaint paint) { paints_[Key(g)] = paint; }
    /// Puts `object` on the park under `id` (which must be free) and claims
    /// its flagged cells; the caller checked it Fits.
    void Add(ObjectId id, PlacedObject object);
    /// Takes the object off the park and returns it; it must exist.
    PlacedObject Remove(ObjectId id);
    void SetNight(bool night) { night_ = night; }

    /// Same park: paints, occupancy, objects and light (ids included).
    friend bool operator==(const ParkModel& a, const ParkModel& b) {
        return a.paints_ == b.paints_ && a.occupancy_ == b.occupancy_ && a.objects_ == b.objects_ &&
               a.night_ == b.night_;
    }

private:
    static std::size_t Key(const GlobalSquare& g) { return static_cast<std::size_t>(Board::SquareKey(g)); }
    std::size_t OccupancyIndex(const GlobalSquare& g, int level) const;
    /// Calls visit(square, level) for every flagged cell of `object`'s footprint.
    template <class Visit> static void ForEachClaim(const PlacedObject& object, Visit&& visit);

    std::vector<SquarePaint> paints_;
    /// occupancy_[level * SquareCount() + SquareKey]: the occupying object or 0.
    std::vector<ObjectId> occupancy_;
    std::map<ObjectId, PlacedObject> objects_;
    bool night_ = false;
    int paintCount_ = 0;
    ObjectId nextId_ = 1;
};

} // namespace Marrowick::Wildmere
