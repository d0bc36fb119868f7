#pragma once
// TempResources: a resources folder of one test's own — files written into a
// fresh temporary folder that becomes the Resources root; the folder is
// removed and the previous root restored at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/platform/Png.h"

namespace engine::testing {

class TempResources {
public:
    TempResources() : previous_(Resources::root()) {
        // The process id and a counter name it within a machine; the random
        // part keeps the browser build's programs apart, which all have one id.
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("wm-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        Resources::setRoot(folder_);
    }
    ~TempResources() {
        Resources::setRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    /// Writes `bytes` to `file` (relative, with its extension).
    void Write(const std::string& file, std::string_view bytes) const {
        const std::filesystem::path path = folder_ / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    /// A width x height PNG whose pixel (x, y) (from the bottom left) is `colorAt(x, y)`.
    template <class ColorAt>
    void WritePng(const std::string& file, int width, int height, ColorAt colorAt) const {
        PngImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color c = colorAt(x, y);
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = Byte(c.r);
                p[1] = Byte(c.g);
                p[2] = Byte(c.b);
                p[3] = Byte(c.a);
            }
        }
        const std::vector<std::uint8_t> png = Png::Encode(image);
        Write(file, {reinterpret_cast<const char*>(png.data()), png.size()});
    }
    void WritePng(const std::string& file, int width, int height, const Color& color) const {
        WritePng(file, width, height, [color](int, int) { return color; });
    }

private:
    static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); }

    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

} // namespace engine::testing
