#pragma once
// StateDump: the program's state as one JSON object, written at exit
// (--dump-state) and by the automation port's `dump` command:
//
//   { "frame": 120, "time": 2.0, "scene": "Demo",      (Time, the active scene)
//     "drawCalls": 14, "triangles": 20480,             (the last frame; with a render system)
//     <sections>,                                      ("ui", and the game's "mode",
//                                                         "light", "camera", ...)
//     "log": [ { "level": "Info", "message": "..." }, ... ] }
//
// (Keys come out sorted by name: JSON objects have no order.)
// Sections are a registry: AddSection(name, provider) adds one (or replaces
// the provider of that name); a provider returning null leaves its key out,
// as a scene without that feature has none. Keys are never renamed; new
// features add keys. Main thread only; needs a running Engine.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
public:
    using Provider = std::function<nlohmann::json()>;

    /// Adds the section `name`; a reserved key (frame, time, scene,
    /// drawCalls, triangles, log) is refused with an error.
    static void AddSection(std::string name, Provider provider);
    static void RemoveSection(std::string_view name);
    /// Removes every section (a new program or test starts from none).
    static void ClearSections();

    static nlohmann::json Build();
};

} // namespace engine
