#pragma once
// Log: the engine's and the game's message log.
//
// Every message goes to standard error (unless muted) and to an in-memory sink
// that tests and the state dump read. Messages are stored exactly as given,
// mark-up included ("<color=red>", "<b>"). The sink keeps the newest
// kMemoryCapacity entries so a long session cannot grow it without bound.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static constexpr std::size_t kMemoryCapacity = 20000;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// The in-memory sink, oldest first. Valid until the next write or Clear.
    static const std::deque<LogEntry>& entries();
    static void Clear();
    /// Number of entries at `level` whose message contains `fragment`.
    static std::size_t Count(LogLevel level, std::string_view fragment = {});

    /// Standard error output on or off (tests mute it; the sink always records).
    static void setStderrEnabled(bool enabled);
    /// The least level written to standard error (default Info: everything);
    /// the sink keeps every level whatever this is.
    static void setStderrMinimum(LogLevel minimum);

    static std::string_view LevelName(LogLevel level);
};

} // namespace engine
