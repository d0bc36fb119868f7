/*
 * Keeps one process-wide table of integer settings in memory and moves it to and from a JSON file.
 * The accessors reach the table through Loaded(), which reads the file on first use, so no
 * explicit load call is needed. Changes stay in memory until Save() writes the whole table back. A
 * failed read sets a flag that makes the next Save() copy the old file aside before replacing it.
 * Reload() drops the state, flag included, and the next access reads the disk again.
 */
#include "engine/platform/StoredSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SettingsState {
    bool loaded = false;
    std::filesystem::path file;
    SettingsTable values;
    // The file on disk could not be read as settings: copy it aside before
    // the first save replaces it, so no one's data is lost to a bad read.
    bool keepUnreadableFile = false;
};

// A function-local static is built on first use, so settings also work when called while other
// statics are still being initialised.
SettingsState& state() {
    static SettingsState s;
    return s;
}

// Starts from a fresh state, so values and flags of an earlier load cannot leak into this one.
void Load(SettingsState& s) {
    s = SettingsState{};
    s.loaded = true;
    s.file = std::filesystem::path(Application::persistentDataPath()) / StoredSettings::kFileName;
    // No file is the normal first run: the table stays empty and there is nothing to keep aside.
    if (!Files::Exists(s.file)) return;
    std::optional<std::string> text = Files::ReadText(s.file);
    // A failed read and a failed parse both end as nullopt and share the handling below.
    std::optional<SettingsTable> values = text ? SettingsFile::Parse(*text, s.file.string()) : std::nullopt;
    if (values) {
        s.values = std::move(*values);
        return;
    }
    s.keepUnreadableFile = true;
    Log::Warning("StoredSettings: starting with no settings; '" + s.file.string() + "' is kept as '" +
                 s.file.filename().string() + std::string(StoredSettings::kCorruptCopySuffix) +
                 "' at the next save");
}

SettingsState& Loaded() {
    SettingsState& s = state();
    if (!s.loaded) Load(s);
    return s;
}

// Returns true when the save may go ahead: the copy was written, or the file has gone since the
// load and nothing can be lost.
bool KeepUnreadableFile(const std::filesystem::path& file) {
    if (!Files::Exists(file)) return true;
    std::filesystem::path copy = file;
    // += appends to the file name itself, giving "settings.json.corrupt"; /= would make a path
    // inside a folder.
    copy += StoredSettings::kCorruptCopySuffix;
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file);
    if (bytes && Files::WriteAtomic(copy, *bytes)) return true;
    Log::Error("StoredSettings: not saving over '" + file.string() + "': could not keep a copy of it");
    return false;
}

} // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const SettingsTable& values = Loaded().values;
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void StoredSettings::SetInt(std::string_view key, int value) { Loaded().values.insert_or_assign(std::string(key), value); }

// Tells a stored 0 from a missing key, which GetInt with its default of 0 cannot.
bool StoredSettings::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void StoredSettings::DeleteKey(std::string_view key) {
    SettingsTable& values = Loaded().values;
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
}

void StoredSettings::DeleteAll() { Loaded().values.clear(); }

bool StoredSettings::Save() {
    SettingsState& s = Loaded();
    if (s.keepUnreadableFile) {
        if (!KeepUnreadableFile(s.file)) return false;
        // Cleared only after the copy succeeded, so a failed copy is tried again at the next
        // Save(), and later saves do not copy the new, good file.
        s.keepUnreadableFile = false;
    }
    return Files::WriteAtomic(s.file, SettingsFile::Serialize(s.values));
}

void StoredSettings::Reload() { state() = SettingsState{}; }

} // namespace engine
