#pragma once
// StoredSettings: integer settings by key that survive between runs.
//
// The values live in memory; Save() writes them to "settings.json" in
// Application::persistentDataPath() (atomically, see Files::WriteAtomic).
// The file is read on first use after start-up or Reload(), from the
// persistent data folder current at that moment.
//
// A file that cannot be read or is not a JSON object is logged, the settings
// start empty, and the file is left as it is; the next Save() first keeps it
// as "settings.json.corrupt", then writes the new file. Members that are not
// integers are skipped with a warning.
//
// Main thread only. Keys are UTF-8 text, any length, case-sensitive.
#include <string_view>

namespace engine {

class StoredSettings {
public:
    static constexpr std::string_view kFileName = "settings.json";
    static constexpr std::string_view kCorruptCopySuffix = ".corrupt";

    /// The value stored under `key`, or `defaultValue` when there is none.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Removes every key (the file changes at the next Save).
    static void DeleteAll();

    /// Writes the settings file. False (logged) when it could not be written,
    /// or when a corrupt file could not be kept first; the old file then stays.
    static bool Save();

    /// Forgets the values in memory, unsaved changes included; the next use
    /// reads the file again, as a new run would.
    static void Reload();
};

} // namespace engine
