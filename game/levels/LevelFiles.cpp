/*
 * Passes park checks, loads and saves to three replaceable functions, and keeps the set of player
 * park names that guards saving. A successful player load or a successful save adds a name. Saving
 * over an existing file goes ahead only for a name in that set, so such a park must be loaded
 * first.
 */
#include "game/levels/LevelFiles.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "game/levels/LevelXml.h"
#include "game/levels/SaveLoad.h"
#include "game/levels/SlotManager.h"
#include "game/services/DontDestroy.h"

namespace Marrowick::Wildmere {

namespace {

// A park is a level file the strict reader takes whole.
bool ReadsAsPark(const std::filesystem::path& file) {
    // A file that cannot be read counts as no park, and the reader's reason is dropped.
    const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(file);
    std::string error;
    return bytes && LevelXml::Read(*bytes, error).has_value();
}

LevelFiles::Operations Defaults() {
    return {&ReadsAsPark, [](const std::string& name, bool isCustom) { return SaveLoad::OnLoad(name, isCustom); },
            [](const std::string& name) { return SaveLoad::OnSave(name, false); }};
}
} // namespace

LevelFiles::Operations& LevelFiles::current() {
    static Operations operations = Defaults();
    return operations;
}

void LevelFiles::Use(Operations operations) {
    // Names earned through the previous operations no longer permit a save.
    known().clear();
    Operations defaults = Defaults();
    current() = {operations.isPark ? operations.isPark : defaults.isPark,
                 operations.load ? operations.load : defaults.load,
                 operations.save ? operations.save : defaults.save};
}

std::set<std::string>& LevelFiles::known() {
    static std::set<std::string> names;
    return names;
}

bool LevelFiles::IsPark(const std::filesystem::path& file) { return current().isPark(file); }

bool LevelFiles::Load(const std::string& name, bool isCustom) {
    const bool read = current().load(name, isCustom);
    // Templates are not recorded: loading a template must not allow saving over a player park of
    // the same name.
    if (read && isCustom) known().insert(name);
    return read;
}

bool LevelFiles::Save(const std::string& name) {
    if (engine::Files::Exists(SlotManager::NewLevelPath(name)) && !known().contains(name)) {
        engine::Log::Warning("Park " + name + " was not read in this run; it is not saved over");
        return false;
    }
    const bool written = current().save(name);
    // Once written, the file exists, so without this entry the second save of a new park would be
    // refused.
    if (written) known().insert(name);
    else engine::Log::Warning("Park not saved: " + name);
    return written;
}

void LevelFiles::OpenCurtain() {
    if (DontDestroy* curtain = DontDestroy::instance()) {
        if (auto* animator = curtain->GetComponent<engine::Animator>()) animator->SetTrigger("Out");
    }
}


} // namespace Marrowick::Wildmere
