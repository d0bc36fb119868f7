#pragma once
// TempFolder: a fresh empty folder under the system's temporary folder for
// one test, removed with everything in it when the object goes.
#include <filesystem>

namespace engine::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// path() / name.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
