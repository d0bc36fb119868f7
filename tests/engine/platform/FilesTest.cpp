/*
 * Checks the file helpers against a real temporary folder: atomic writes, reads, listing, creation
 * and deletion. Most tests perform an operation, then examine the folder's full contents and the
 * log, so stray temporary files and unexpected messages show up as well as wrong results. The
 * system calls for pipes and processes set up situations that ordinary file functions cannot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::Clear();
    }

    // Every entry of the folder, hidden ones included.
    std::vector<std::string> AllEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
        // Directory iteration has no defined order, so the names are sorted to make comparison
        // with a fixed list possible.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempFolder folder_;
};

TEST_F(FilesTest, WriteAtomicCreatesAndReplacesWithExactBytesAndNoLeftovers) {
    const fs::path file = folder_ / "save.bin";
    // Zero bytes would cut the data short if it were handled as a C string, and the line-ending
    // bytes would change under text conversion.
    const std::vector<std::uint8_t> first{0, 1, 2, 0, 255, '\n', '\r', 0};
    ASSERT_TRUE(Files::WriteAtomic(file, first));
    EXPECT_EQ(Files::ReadBytes(file), first);

    // The new content is shorter, 6 bytes over 8, so a tail left from the old file would be
    // noticed.
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("second")));
    EXPECT_EQ(Files::ReadText(file), "second");

    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view()));
    // An empty file reads as an empty string, which differs from the nullopt that a failed read
    // gives.
    EXPECT_EQ(Files::ReadText(file), "");
    EXPECT_EQ(AllEntries(), std::vector<std::string>{"save.bin"});
    EXPECT_EQ(Log::entries().size(), 0u);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContentAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        fs::path target;
    };
    // The inner folder makes the target non-empty, and it must still be there after the failed
    // write.
    fs::create_directories(folder_ / "occupied" / "inside");
    const Case cases[] = {
        {"folder missing", folder_ / "missing" / "file.txt"},
        {"target is a non-empty folder", folder_ / "occupied"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_FALSE(Files::WriteAtomic(c.target, std::string_view("new"))) << c.name;
        // One error for each failure, and it has to name the target the caller asked for, not only
        // a temporary file.
        EXPECT_EQ(Log::Count(LogLevel::Error, c.target.string()), 1u) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "occupied" / "inside"));
    EXPECT_EQ(AllEntries(), std::vector<std::string>{"occupied"});
}

// Only a regular file or a missing path is replaced; a link's target is
// replaced and the link stays; devices and pipes are written through.
TEST_F(FilesTest, WriteAtomicKeepsLinksDevicesAndPipesInPlace) {
    const fs::path file = folder_ / "real.txt";
    const fs::path link = folder_ / "link.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("old")));
    // The link's target is relative and must be resolved from the link's own folder, not from the
    // working directory.
    fs::create_symlink("real.txt", link);
    ASSERT_TRUE(Files::WriteAtomic(link, std::string_view("through the link")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Files::ReadText(file), "through the link");

    // A link to a file that doesn't exist yet: the write creates the target and keeps the link.
    const fs::path dangling = folder_ / "dangling.txt";
    fs::create_symlink("made.txt", dangling);
    ASSERT_TRUE(Files::WriteAtomic(dangling, std::string_view("made")));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Files::ReadText(folder_ / "made.txt"), "made");

    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nobody has the pipe open for reading, so the write has to fail at once; waiting for a reader
    // would hang the test.
    EXPECT_FALSE(Files::WriteAtomic(pipe, std::string_view("nobody reads")));
    // With O_NONBLOCK, opening the read end succeeds without a writer. It must be open before the
    // next write, which would otherwise fail like the one above.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(Files::WriteAtomic(pipe, std::string_view("piped")));
    // Zero-filled and longer than the five bytes expected, so the text is terminated when it is
    // turned into a string.
    char received[16] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 5);
    ::close(reader);
    EXPECT_EQ(std::string(received), "piped");
    EXPECT_TRUE(fs::is_fifo(pipe));

    EXPECT_TRUE(Files::WriteAtomic("/dev/null", std::string_view("gone")));
    // The device /dev/full reports a full disk on each write, so this checks that an error while
    // writing is returned, not just one while opening.
    EXPECT_FALSE(Files::WriteAtomic("/dev/full", std::string_view("no room")));
    // Replacing by rename would have turned these paths into regular files.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    fs::create_directory(folder_ / "empty");
    Log::Clear();
    EXPECT_FALSE(Files::WriteAtomic(folder_ / "empty", std::string_view("x")));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Is a directory"), 1u);
    EXPECT_EQ(AllEntries(), (std::vector<std::string>{"dangling.txt", "empty", "link.txt", "made.txt", "pipe", "real.txt"}));
}

TEST_F(FilesTest, NamesUpToTheSystemLimitCanBeWritten) {
    // 255 bytes is the usual limit for one file name. A temporary name made by adding to the
    // target's name would be too long, so it has to be formed independently.
    const fs::path file = folder_ / std::string(255, 'n');
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("long")));
    EXPECT_EQ(Files::ReadText(file), "long");
}

// A temporary file whose writer is gone is removed by the next write into its
// folder; one of a running writer is left alone.
TEST_F(FilesTest, TemporaryFilesOfKilledWritesAreRemoved) {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs no further tests and none of the parent's exit
    // handlers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The child has ended and been waited for, so its process id no longer belongs to a running
    // process. The name holds that id followed by a number.
    const std::string stale = ".wm-tmp-" + std::to_string(child) + "-0";
    // This uses the test's own process id, which is certainly running. The high number keeps it
    // apart from the names the write below is likely to use.
    const std::string running = ".wm-tmp-" + std::to_string(::getpid()) + "-999";
    std::ofstream(folder_ / stale) << "half";
    std::ofstream(folder_ / running) << "in progress";
    ASSERT_TRUE(Files::WriteAtomic(folder_ / "next.txt", std::string_view("next")));
    EXPECT_EQ(AllEntries(), (std::vector<std::string>{running, "next.txt"}));
}

TEST_F(FilesTest, ListGivesSortedVisibleFilesWithOptionalExtension) {
    for (const char* name : {"b.json", "a.json", "C.json", "notes.txt", ".hidden.json", "json"}) {
        ASSERT_TRUE(Files::WriteAtomic(folder_ / name, std::string_view("x")));
    }
    fs::create_directory(folder_ / "folder.json");
    const auto names = [](const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (const fs::path& p : paths) out.push_back(p.filename());
        return out;
    };
    struct Case {
        const char* extension;
        std::vector<std::string> expected;
    };
    // Order is by byte value, so "C.json" precedes "a.json". The extension may be given with or
    // without its dot and is case-sensitive. The file named just "json" has no extension and
    // appears only in the unfiltered list, while the hidden file and the folder appear in none.
    const Case cases[] = {
        {"", {"C.json", "a.json", "b.json", "json", "notes.txt"}},
        {".json", {"C.json", "a.json", "b.json"}},
        {"json", {"C.json", "a.json", "b.json"}},
        {".JSON", {}},
        {"png", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(Files::List(folder_.path(), c.extension)), c.expected) << c.extension;
    EXPECT_EQ(Files::List(folder_.path()).front(), folder_ / "C.json");

    // A missing folder counts as having no files, and the next check shows that it is not logged
    // as an error.
    EXPECT_TRUE(Files::List(folder_ / "absent").empty());
    EXPECT_EQ(Log::entries().size(), 0u);
}

TEST_F(FilesTest, ReadFailuresAreLoggedValues) {
    fs::create_directory(folder_ / "folder");
    for (const fs::path& path : {folder_ / "absent.txt", folder_ / "folder"}) {
        Log::Clear();
        EXPECT_EQ(Files::ReadBytes(path), std::nullopt) << path;
        EXPECT_EQ(Files::ReadText(path), std::nullopt) << path;
        // Two entries because both reads were tried: each failure logs once and names the path.
        EXPECT_EQ(Log::Count(LogLevel::Error, path.string()), 2u) << path;
    }
}

TEST_F(FilesTest, ExistsCreateAndDelete) {
    const fs::path nested = folder_ / "a" / "b" / "c";
    EXPECT_FALSE(Files::Exists(nested));
    EXPECT_TRUE(Files::CreateDirectory(nested));
    EXPECT_TRUE(Files::CreateDirectory(nested)); // already there
    EXPECT_TRUE(Files::IsDirectory(nested));

    const fs::path file = nested / "f.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view("x")));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(Files::IsDirectory(file));
    EXPECT_FALSE(Files::CreateDirectory(file / "sub")); // a file is in the way
    EXPECT_FALSE(Files::Delete(nested));                // not empty
    EXPECT_TRUE(Files::Exists(file));

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file)); // nothing left to remove
    EXPECT_TRUE(Files::Delete(nested));
    EXPECT_FALSE(Files::Exists(nested));
    // The two refusals above account for both errors: creating a folder beneath a file and
    // deleting a non-empty one. Deleting something already gone succeeds and logs nothing.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
}

} // namespace
