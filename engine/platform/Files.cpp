#include "engine/platform/Files.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserStorage.h"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view action, const fs::path& path, const std::error_code& error) {
    Log::Error("Files: cannot " + std::string(action) + " '" + path.string() + "': " + error.message());
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so the caller sees the error; close can report a failed
    // delayed write on some file systems.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryPrefix = ".wm-tmp-";
constexpr int kMaxLinkDepth = 40;

// The temporary name is unique per process and call, hidden (so List never
// shows a file being written) and short (so any valid target name can be
// written); it carries the writer's process id so a file left by a killed
// write can be told from one being written. O_EXCL guarantees we never write
// into a file someone else owns.
FileDescriptor CreateTemporary(const fs::path& folder, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                              std::to_string(counter.fetch_add(1)));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return FileDescriptor(fd);
    }
    errno = EEXIST;
    return FileDescriptor(-1);
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// Removes temporary files in `folder` whose writer is no longer running.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kTemporaryPrefix)) continue;
        const long pid = std::strtol(name.c_str() + kTemporaryPrefix.size(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

// The file a write to `path` lands in: symbolic links are followed, so the
// link stays and its target is replaced. Sets errno (ELOOP) on a cycle.
std::optional<fs::path> FinalTarget(fs::path path) {
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = link.is_absolute() ? link : FolderOf(path) / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Devices, pipes and sockets are written straight through: replacing them
// by a regular file would destroy them. A pipe without a reader is an error
// rather than a wait.
bool WriteThrough(const fs::path& path, std::span<const std::uint8_t> bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    return flags >= 0 && ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(fd.get(), bytes) &&
           fd.Close();
}

bool ReplaceAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path folder = FolderOf(path);
    RemoveStaleTemporaries(folder);
    fs::path temporary;
    FileDescriptor fd = CreateTemporary(folder, temporary);
    if (fd.get() < 0) return false;
    // fsync before the rename: otherwise a crash soon after could leave the
    // new name pointing at a file whose data never reached the disk.
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.Close() &&
                         ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
    }
    return written;
}

// Makes the rename itself durable. Best effort: some file systems refuse
// fsync on folders, and the new file is already complete and in place. In
// the browser the files live in memory until copied to IndexedDB.
void SyncFolder(const fs::path& target) {
#ifdef __EMSCRIPTEN__
    (void)target;
    BrowserStorage::Flush();
#else
    FileDescriptor fd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
#endif
}

} // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::CreateDirectory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (IsDirectory(path)) return true;
    LogFailure("create the folder", path, error ? error : std::make_error_code(std::errc::not_a_directory));
    return false;
}

std::vector<fs::path> Files::List(const fs::path& folder, std::string_view extension) {
    std::string wanted(extension);
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');

    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::exists(folder, error)) return files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->path().filename().string().starts_with('.')) continue;
        if (!wanted.empty() && it->path().extension() != wanted) continue;
        files.push_back(it->path());
    }
    if (error) {
        LogFailure("list", folder, error);
        return {};
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        LogFailure("read", path, LastError());
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        LogFailure("read", path, std::make_error_code(std::errc::is_a_directory));
        return std::nullopt;
    }
    // The size is only a hint: the loop reads to the end whatever it is.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            LogFailure("read", path, LastError());
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (!error) return true;
    LogFailure("delete", path, error);
    return false;
}

bool Files::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const std::optional<fs::path> target = FinalTarget(path);
    if (!target) {
        LogFailure("write", path, LastError());
        return false;
    }
    struct stat info {};
    const bool exists = ::stat(target->c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        LogFailure("write", path, std::make_error_code(std::errc::is_a_directory));
        return false;
    }
    const bool replace = !exists || S_ISREG(info.st_mode);
    if (!(replace ? ReplaceAtomically(*target, bytes) : WriteThrough(*target, bytes))) {
        LogFailure("write", path, LastError());
        return false;
    }
    if (replace) SyncFolder(*target);
    return true;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view text) {
    return WriteAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace engine
