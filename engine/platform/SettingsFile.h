#pragma once
// SettingsFile: the format of the stored settings file, one JSON object whose
// members are integers ({"musicVolume": 8, "tutorialSeen": 1}).
//
// StoredSettings reads and writes it; it is separate so the reader can be
// tested and fuzzed on bytes without touching the disk.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Integer settings by key, sorted by key.
using SettingsTable = std::map<std::string, int, std::less<>>;

class SettingsFile {
public:
    /// Reads the table from `text`. Returns nullopt, with an error naming
    /// `fileName`, when the text is not JSON or not a JSON object. Members
    /// whose value is not an integer that fits an int are skipped with a
    /// warning naming the file and the key.
    static std::optional<SettingsTable> Parse(std::string_view text, std::string_view fileName);

    /// The text Parse reads back to `table`: indented JSON, keys sorted,
    /// ending with a newline. Invalid UTF-8 in a key is written as U+FFFD.
    static std::string Serialize(const SettingsTable& table);
};

} // namespace engine
