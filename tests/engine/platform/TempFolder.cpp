/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's in place, and deletes it on
 * destruction.
 */
#include "tests/engine/platform/TempFolder.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace engine::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wm-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Gives the owner access again, since a folder a test made read-only could not be emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace engine::test
