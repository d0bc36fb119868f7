#pragma once
// SaveLoad: the park as an XML level file — writing the open park into one
// and rebuilding a park from one.
//
// A level file holds, for every tile, its nine paint ids and the objects
// whose centre lies on it, plus whether it is night (the records below; the
// text layout is LevelXml's). Player parks live in the save folder
// (SlotManager::NewLevelPath), template parks are text resources
// "Level/Veldra/<name>".
//
// Saving reads the park model and writes through a temporary file renamed
// into place, so a crash or a full disk leaves the old park or the new one,
// never half a file. Loading reads the whole file first and changes nothing
// when it is unreadable; then it goes through the park's actions with the
// history off (the history belongs to the open park and is cleared after):
// the light, every tile's paints (effects replaced as the brush does), then
// every object, each refusal logged and skipped.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/EGridElementType.h"

namespace Marrowick::Wildmere {

class Grid;
class ParkModel;

class SaveLoad {
public:
    /// One placed object.
    struct ObjectSaved {
        EGridElementType elementType = EGridElementType::Decoration;
        /// Its centre inside its tile, in square units.
        engine::Vector2 squareID{0, 0};
        int orientation = 0;
        /// Its template's name.
        std::string prefabName;
        /// The cycling position of a cycling decoration, else 0.
        int othDatas = 0;
        friend bool operator==(const ObjectSaved&, const ObjectSaved&) = default;
    };
    /// One tile.
    struct SavedDatas {
        TileCoord tileID;
        std::vector<ObjectSaved> objs;
        /// Paint id per square (index = column + 3 * row); may be shorter than 9 when read.
        std::vector<int> textureID;
        friend bool operator==(const SavedDatas&, const SavedDatas&) = default;
    };
    /// The document: 121 tiles (entry i for tile (i / 11, i % 11)) then one
    /// null entry when written; any number of entries, nulls skipped, when read.
    struct SavedDatasAll {
        std::vector<std::optional<SavedDatas>> datas;
        bool isNight = false;
        friend bool operator==(const SavedDatasAll&, const SavedDatasAll&) = default;
    };

    /// The document of `park`: each object under its centre tile, in placing order.
    static SavedDatasAll Collect(const ParkModel& park);
    /// Rebuilds `grid`'s park from `level` through park actions (see above),
    /// then switches the light at once and uploads the paint texture.
    static void Load(Grid& grid, const SavedDatasAll& level);

    /// Writes the open park: with `isOurLevel` as the template `path` into the
    /// authoring folder (data folder + "/Resources/Level/<path>.xml"),
    /// otherwise as the player park named `path`. False when nothing was
    /// written (no board, the save folders cannot be made, the write failed).
    static bool OnSave(const std::string& path, bool isOurLevel);
    /// Rebuilds the open park from the player park named `path` (`isCustome`)
    /// or the template `path`; an unreadable file logs
    /// "<color=red> Fail to load level <path></color>" and changes nothing.
    /// The loading curtain opens either way. False when nothing was loaded.
    static bool OnLoad(const std::string& path, bool isCustome);
};

} // namespace Marrowick::Wildmere
