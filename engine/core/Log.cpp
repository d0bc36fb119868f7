/*
 * Writes each message to standard error, when enabled and severe enough, and appends it to a
 * bounded in-memory queue. Info, Warning and Error go through Write, and the queries read the same
 * state.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::deque<LogEntry> entries;
    bool stderrEnabled = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

// Built on first use, so constructors of other static objects can log too.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        // A string_view need not end in a null character, so each length is passed explicitly.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                     static_cast<int>(message.size()), message.data());
    }
    // Dropping the oldest entry before the append keeps the size from passing 20000.
    if (s.entries.size() == kMemoryCapacity) s.entries.pop_front();
    s.entries.push_back({level, std::string(message)});
}

const std::deque<LogEntry>& Log::entries() { return state().entries; }

void Log::Clear() { state().entries.clear(); }

std::size_t Log::Count(LogLevel level, std::string_view fragment) {
    std::size_t n = 0;
    for (const LogEntry& e : state().entries) {
        // An empty fragment is found in every string, so the default argument counts all entries
        // of the level.
        if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void Log::setStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

void Log::setStderrMinimum(LogLevel minimum) { state().stderrMinimum = minimum; }

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace engine
