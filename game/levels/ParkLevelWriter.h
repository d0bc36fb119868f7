#pragma once
// ParkLevelWriter: writes the open park (Grid::instance()'s park model) as a
// player park's level file, SlotManager::NewLevelPath(name), in the level
// file layout: UTF-8 with a byte-order mark, SavedDatasAll with 121 tile
// entries (tile x * 11 + y: its coordinates, the objects centred on it, its
// nine paint ids) and a last nil entry, then isNight.
//
// It is LevelFiles' writer until the level code's SaveLoad takes over (see
// LevelFiles::Use); nothing is written without a board or save folders.
#include <string>

namespace Marrowick::Wildmere {

class ParkModel;

class ParkLevelWriter {
public:
    /// The level file text of `park`.
    static std::string Text(const ParkModel& park);
    /// Writes the open park as the player park `name` (atomically); false
    /// when there is no board or it could not be written.
    static bool Save(const std::string& name);
};

} // namespace Marrowick::Wildmere
