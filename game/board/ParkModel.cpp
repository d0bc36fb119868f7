/*
 * Keeps which placed object holds each square at each level, next to the record of every object.
 * Fits, Add and Remove walk an object's cells through ForEachClaim, so they agree on what it
 * claims. Fits only reads; Add writes without testing, so it relies on an earlier successful Fits.
 * Id 0 stands for an empty cell.
 */
#include "game/board/ParkModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Marrowick::Wildmere {

namespace {
// Read afresh on each call, while occupancy_ is sized once in the constructor: the setting must
// not grow while a park exists.
int KeptLevels() { return GameSettings::maximumHeightofCadastre; }

/// A centre coordinate suits a side of `size` squares: whole for odd sizes, a half for even ones.
bool Aligned(float centre, int size) {
    // Doubling turns halves into odd numbers: centre 4.5 gives 9, which suits size 2 but not size
    // 3.
    const float twice = centre * 2.0f;
    return twice == std::floor(twice) && (static_cast<long>(std::floor(twice)) % 2 != 0) == (size % 2 == 0);
}
} // namespace

ParkModel::ParkModel(int startingPaint)
    : paints_(static_cast<std::size_t>(Board::SquareCount()), SquarePaint{startingPaint, -1}),
      occupancy_(static_cast<std::size_t>(Board::SquareCount() * KeptLevels()), 0) {}

std::size_t ParkModel::OccupancyIndex(const GlobalSquare& g, int level) const {
    return static_cast<std::size_t>(level * Board::SquareCount()) + Key(g);
}

// Returns 0 both for a free cell and for one outside the board or the kept levels.
ObjectId ParkModel::OccupantAt(const GlobalSquare& g, int level) const {
    if (level < 0 || level >= KeptLevels() || !Board::OnBoard(g)) return 0;
    return occupancy_[OccupancyIndex(g, level)];
}

// A live view into occupancy_, not a copy; `level` must be a kept one, as it is not tested here.
std::span<const ObjectId> ParkModel::OccupantsAt(int level) const {
    return std::span<const ObjectId>(occupancy_).subspan(OccupancyIndex({0, 0}, level),
                                                        static_cast<std::size_t>(Board::SquareCount()));
}

const PlacedObject* ParkModel::Find(ObjectId id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

template <class Visit>
void ParkModel::ForEachClaim(const PlacedObject& object, Visit&& visit) {
    const Footprint& f = object.footprint;
    const engine::Vector2 centre = object.centre();
    // Levels above the kept ones claim nothing.
    const int levels = std::min(f.levels, KeptLevels());
    for (int r = 0; r < f.height; ++r) {
        for (int c = 0; c < f.width; ++c) {
            const GlobalSquare g = f.CellSquare(centre, c, r);
            for (int level = 0; level < levels; ++level) {
                if (f.Cell(c, r, level)) visit(g, level);
            }
        }
    }
}

ActionResult ParkModel::Fits(const PlacedObject& object, ObjectId ignoring) const {
    using R = ActionResult::Reason;
    const Footprint& f = object.footprint;
    if (!Aligned(object.centre().x, f.width) || !Aligned(object.centre().y, f.height)) return {R::Misaligned};
    // Tests the whole rectangle, even cells whose flag is unset. With width 3, i = 5 is column 2,
    // row 1.
    for (int i = 0; i < f.cellCount(); ++i) {
        if (!Board::OnBoard(f.CellSquare(object.centre(), i % f.width, i / f.width))) return {R::OffBoard};
    }
    // Both findings are gathered over all claims, so Occupied wins over UnsuitableGround whichever
    // cell comes first.
    bool occupied = false;
    bool unsuitable = false;
    ForEachClaim(object, [&](const GlobalSquare& g, int level) {
        const ObjectId holder = OccupantAt(g, level);
        occupied = occupied || (holder != 0 && holder != ignoring);
        const bool water = PaintAt(g).paint == GameSettings::waterColor;
        unsuitable = unsuitable || (water ? !object.canBeOnWater : !object.canBeOnDirt);
    });
    if (occupied) return {R::Occupied};
    if (unsuitable) return {R::UnsuitableGround};
    return {};
}

void ParkModel::Add(ObjectId id, PlacedObject object) {
    // Must run before the record is moved from on the next line.
    ForEachClaim(object, [&](const GlobalSquare& g, int level) { occupancy_[OccupancyIndex(g, level)] = id; });
    objects_.insert_or_assign(id, std::move(object));
    // Keeps nextId_ above every id added: adding 7 while it is 3 makes it 8.
    nextId_ = std::max(nextId_, id + 1);
}

// `id` must be present, since an empty node has no mapped value.
PlacedObject ParkModel::Remove(ObjectId id) {
    auto node = objects_.extract(id);
    ForEachClaim(node.mapped(), [&](const GlobalSquare& g, int level) {
        ObjectId& cell = occupancy_[OccupancyIndex(g, level)];
        // Cells since taken by another id keep their holder.
        if (cell == id) cell = 0;
    });
    return std::move(node.mapped());
}

} // namespace Marrowick::Wildmere
