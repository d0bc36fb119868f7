#pragma once
// LevelFiles: how the menus and the launch reach the park level files. The
// level file reader and writer (SaveLoad) plug in here; the menus only ask
// whether a file holds a park, load a park into the board, and save it.
//
//   LevelFiles::Use({isPark, load, save});   // once, by the level code
//
// By default the level files of SaveLoad serve: a file holds a park when
// the strict level reader takes it whole; load and save are SaveLoad's
// (tests plug in their own). Main thread only.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace Marrowick::Wildmere {

class LevelFiles {
public:
    struct Operations {
        /// True when `file` parses as a park.
        std::function<bool(const std::filesystem::path& file)> isPark;
        /// Loads the player park `name` (isCustom) or the template `name`
        /// into the board; true when it was read.
        std::function<bool(const std::string& name, bool isCustom)> load;
        /// Saves the board as the player park `name`; true when written.
        std::function<bool(const std::string& name)> save;
    };

    /// Replaces the operations (an empty one goes back to its default) and
    /// forgets which parks were read or written.
    static void Use(Operations operations);
    static bool IsPark(const std::filesystem::path& file);
    static bool Load(const std::string& name, bool isCustom);
    /// Saves the board as the player park `name`, unless a park of that name
    /// exists that this run neither read nor wrote: a park that failed to
    /// load is never saved over with the board the scene started with.
    static bool Save(const std::string& name);

    /// Fires "Out" on the transition curtain (DontDestroy) when there is one:
    /// what every load does at its end, whether or not it read a park.
    static void OpenCurtain();

private:
    static Operations& current();
    /// Player parks read or written in this run.
    static std::set<std::string>& known();
};

} // namespace Marrowick::Wildmere
