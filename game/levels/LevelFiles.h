#pragma once
// LevelFiles: how the menus and the launch reach the park level files. The
// level file reader and writer (SaveLoad) plug in here; the menus only ask
// whether a file holds a park, load a park into the board, and save it.
//
//   LevelFiles::Use({isPark, load, save});   // once, by the level code
//
// Until something is plugged in, isPark checks the file's outline (an XML
// declaration, then a SavedDatasAll root holding datas, closed at the end),
// load only logs and opens the curtain, and save writes the open park with
// ParkLevelWriter. Main thread only.
#include <filesystem>
#include <functional>
#include <string>

namespace Marrowick::Wildmere {

class LevelFiles {
public:
    struct Operations {
        /// True when `file` parses as a park.
        std::function<bool(const std::filesystem::path& file)> isPark;
        /// Loads the player park `name` (isCustom) or the template `name` into the board.
        std::function<void(const std::string& name, bool isCustom)> load;
        /// Saves the board as the player park `name`.
        std::function<void(const std::string& name)> save;
    };

    /// Replaces the operations; an empty one goes back to its default.
    static void Use(Operations operations);
    static bool IsPark(const std::filesystem::path& file);
    static void Load(const std::string& name, bool isCustom);
    static void Save(const std::string& name);

    /// Fires "Out" on the transition curtain (DontDestroy) when there is one:
    /// what every load does at its end, whether or not it read a park.
    static void OpenCurtain();
    /// The default park test (see above).
    static bool HasParkOutline(const std::filesystem::path& file);

private:
    static Operations& current();
};

} // namespace Marrowick::Wildmere
