#pragma once
// SlotManager: the save slots of the menu, and the save folder's paths and
// park names for the whole game.
//
// Files (P = Application::persistentDataPath()): the park "name" is
// P/SaveVeldra/Map/name.xml with its thumbnail P/SaveVeldra/Thumb/name.jpg
// (PNG data). Names are UTC stamps "MMddyyhmmss" (12-hour clock without a
// leading zero, midnight and noon as 12); NewLevelName never hands out a
// name a park already uses.
//
// The component lists the parks that have both a level file that parses as
// a park (LevelFiles::IsPark) and a thumbnail that decodes, in ascending
// order of their names, one per slot; anything else in the folders is
// skipped and never deleted. A slot's first child carries its Button and a
// child "Screenshot" whose Image shows the thumbnail; its Animator (on the
// slot or below) knows "ready_to_delete" and "standard". The new-park button
// sits on the first free slot and is shown only while there is one and
// delete mode is off. `Bt_Delete` (Animator: trigger "Pressed", state
// "Normal") toggles delete mode, shown only with at least one park; in
// delete mode a slot press deletes that park and leaves delete mode.
// `callbackExitButtonDelete` (a back-button target calling SwitchExit) is
// enabled only in delete mode. Otherwise a slot press opens its park once.
//
// Order: Start -> LoadLevels (over several frames) -> presses.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Routine;
class Sprite;
} // namespace engine

namespace Marrowick::Wildmere {

class LaunchLevel;

class SlotManager : public engine::Behaviour {
public:
    static std::string pathMain();
    static std::string pathThumb();
    static std::string pathMap();
    static std::string NewLevelPath(const std::string& levelName);
    static std::string NewThumbPath(const std::string& levelName);
    /// The stamp of `time` ("MMddyyhmmss", UTC).
    static std::string FormatLevelName(std::chrono::system_clock::time_point time);
    /// The first stamp at or after `from` (second by second) that names
    /// neither a level file nor a thumbnail.
    static std::string NewLevelName(std::chrono::system_clock::time_point from);
    static std::string NewLevelName();
    /// True when the folder exists, creating it if needed.
    static bool CheckDirectory(const std::string& path);
    /// The main, thumbnail and map folders, in order; false at the first failure.
    static bool PreparreSaveDirectory();
    /// True when `name` can name a park file: 1..64 letters, digits, '-' or
    /// '_' (so a name never leaves the map folder).
    static bool IsValidLevelName(const std::string& name);

    /// Scene data.
    engine::Ref<LaunchLevel> launchLevel;
    engine::Ref<engine::Button> BT_play;
    std::vector<engine::Ref<engine::SceneObject>> Slots;
    engine::Ref<engine::SceneObject> BT_newLevel;
    engine::Ref<engine::Button> Bt_Delete;
    engine::Ref<engine::Behaviour> callbackExitButtonDelete;

    bool isDeleting = false;
    /// True once the list is ready.
    bool ready() const { return ready_; }
    const std::vector<std::string>& levelNames() const { return _goodLevelsName; }

    void PreparreSlots(bool setListener);
    void PrepareLauchLevel(int id);
    void SwitchAllSlots();
    void SwitchExit();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine LoadLevels(engine::Ref<SlotManager> self);
    static engine::Routine GetValidLevels(engine::Ref<SlotManager> self);
    /// Lists the park of `map` and `thumb` when both files are good.
    void TryAdd(const std::filesystem::path& map, const std::filesystem::path& thumb);
    void AddListener(engine::Button* bt, int id);
    void DeletePark(int id);
    void ShowControls();
    static engine::Button* SlotButton(engine::SceneObject& slot);

    std::vector<std::shared_ptr<engine::Sprite>> _levelPreview;
    std::vector<std::string> _goodLevelsName;
    bool _prepareLauchLevel = false;
    bool ready_ = false;
};

} // namespace Marrowick::Wildmere
