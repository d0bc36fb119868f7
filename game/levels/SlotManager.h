#pragma once
// SlotManager: where player parks are kept — the save folder
// "<persistent data>/SaveVeldra/" with its "Map" folder (level files) and
// "Thumb" folder (thumbnails) — and the path of a park's level file.
// Static operations only; main thread.
#include <string>

namespace Marrowick::Wildmere {

class SlotManager {
public:
    static std::string pathMain();
    static std::string pathThumb();
    static std::string pathMap();
    /// pathMap() + "/" + levelName + ".xml".
    static std::string NewLevelPath(const std::string& levelName);
    /// Makes the main, thumbnail and map folders, in this order, stopping at
    /// the first that cannot be made; true when all three exist.
    static bool PreparreSaveDirectory();
    /// True when `name` can name a park file: 1..64 letters, digits, '-' or
    /// '_' (so a name never leaves the map folder).
    static bool IsValidLevelName(const std::string& name);
};

} // namespace Marrowick::Wildmere
