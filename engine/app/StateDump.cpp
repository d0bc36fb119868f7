/*
 * Assembles the state object on demand from engine values, registered section providers and the
 * log. Sections live in one process-wide list that outlasts a scene, and their providers run only
 * when Build is called.
 */
#include "engine/app/StateDump.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Build writes these keys itself, and a section of the same name would collide with them in the
// one flat object.
constexpr std::array<std::string_view, 6> kReservedKeys = {"frame", "time", "scene", "drawCalls", "triangles", "log"};

std::vector<std::pair<std::string, StateDump::Provider>>& Sections() {
    static std::vector<std::pair<std::string, StateDump::Provider>> sections;
    return sections;
}

nlohmann::json LogSection() {
    nlohmann::json entries = nlohmann::json::array();
    for (const LogEntry& entry : Log::entries()) {
        entries.push_back({{"level", std::string(Log::LevelName(entry.level))}, {"message", entry.message}});
    }
    return entries;
}

} // namespace

void StateDump::AddSection(std::string name, Provider provider) {
    if (std::find(kReservedKeys.begin(), kReservedKeys.end(), name) != kReservedKeys.end()) {
        Log::Error("StateDump: '" + name + "' is a built-in key, not a section");
        return;
    }
    auto& sections = Sections();
    // Replacing in place keeps names unique and preserves the order in which providers run.
    auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == name; });
    if (it != sections.end()) it->second = std::move(provider);
    else sections.emplace_back(std::move(name), std::move(provider));
}

void StateDump::RemoveSection(std::string_view name) {
    std::erase_if(Sections(), [&](const auto& s) { return s.first == name; });
}

void StateDump::ClearSections() { Sections().clear(); }

nlohmann::json StateDump::Build() {
    nlohmann::json dump = nlohmann::json::object();
    dump["frame"] = Time::frameCount();
    dump["time"] = Time::time();
    dump["scene"] = SceneManager::GetActiveScene().name();
    // Without a render system both keys are left out rather than written as 0.
    if (const RenderSystem* render = RenderSystem::Find()) {
        dump["drawCalls"] = render->stats().drawCalls;
        dump["triangles"] = render->stats().triangles;
    }
    // Over a copy: a provider may add or remove sections.
    const auto sections = Sections();
    for (const auto& [name, provider] : sections) {
        nlohmann::json value = provider ? provider() : nlohmann::json();
        // An empty provider counts as one that returned null, so its key is absent too.
        if (!value.is_null()) dump[name] = std::move(value);
    }
    // Read after the providers have run, so anything they log appears in this same dump.
    dump["log"] = LogSection();
    return dump;
}

} // namespace engine
