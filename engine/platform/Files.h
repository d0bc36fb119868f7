#pragma once
// Files: the engine's file system access.
//
// Every file the engine or the game writes goes through WriteAtomic: the bytes
// go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target. A crash or a failed write leaves
// either the old file or the new one, never half a file. Only a regular file
// or a missing path is replaced so; a symbolic link is followed (its target
// is replaced, the link stays), a device or a pipe is written straight
// through (a pipe needs a reader), and a folder is refused. A temporary file
// left by a killed write is removed by the next write into its folder.
//
// Operations that can fail return false or std::nullopt and log an error
// naming the path and the reason; none of them throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    /// True when `path` names an existing file or folder.
    static bool Exists(const std::filesystem::path& path);
    /// True when `path` names an existing folder.
    static bool IsDirectory(const std::filesystem::path& path);
    /// Creates `path` and any missing parent folders. True when the folder
    /// exists afterwards (including when it already existed).
    static bool CreateDirectory(const std::filesystem::path& path);

    /// The regular files directly inside `folder` (not its subfolders, not
    /// hidden files whose name starts with '.', which include the temporary
    /// files of writes in progress), as full paths sorted by file name (byte
    /// order). `extension` keeps only
    /// files with that extension, with or without the dot (".json" or
    /// "json"), case-sensitive; empty keeps all. A missing folder gives an
    /// empty list without an error.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                                   std::string_view extension = {});

    /// The whole content of the file, or nullopt (logged) when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    /// The whole content of the file as text (bytes unchanged), or nullopt (logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& path);

    /// Removes the file or empty folder. True when nothing is left at `path`
    /// (including when there was nothing to remove).
    static bool Delete(const std::filesystem::path& path);

    /// Replaces the file at `path` with `bytes` atomically, or writes through
    /// to a device or pipe (see above). The folder must exist. On failure
    /// returns false, logs, removes the temporary file and leaves any
    /// existing file at `path` untouched.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
};

} // namespace engine
