#pragma once
// Font: a TrueType font (FreeType) and its glyph atlases, one texture per
// pixel size, filled on demand. Shared asset: hold by std::shared_ptr.
//
// Usual order: Font::Default() or Font::Load(path) -> (Text does the rest:)
// GetGlyph(codepoint, pixelSize) for each character -> atlas(pixelSize)->Apply().
// A font that cannot be read logs an error and gives the default font; when
// even that is missing, text draws nothing (and says so once).
// As a resource: Resources::Load<Font>("Fonts/Round") reads a .ttf or .otf
// (an unreadable one gives the default font, after an error).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Glyph.h"

namespace engine {

class Texture2D;

class Font {
public:
    /// Largest pixel size rasterised; larger requests use it.
    static constexpr int kMaxPixelSize = 256;
    /// Side of each atlas texture, pixels.
    static constexpr int kAtlasSide = 1024;

    /// DejaVu Sans: assets/fonts/DejaVuSans.ttf, else the system's copy
    /// (fonts-dejavu-core). Loaded once.
    static std::shared_ptr<Font> Default();
    /// The font in the file at `path`; the default font (after Log::Error) when unreadable.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// A font from file bytes; null when they are not a font.
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// False for the empty stand-in used when no font file exists at all.
    bool valid() const { return face_ != nullptr; }

    /// The glyph of `codepoint` at `pixelSize` (1..kMaxPixelSize), rasterised
    /// into the atlas if new; characters the font lacks give its "missing" glyph.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    /// Horizontal kerning between two characters, pixels.
    float Kerning(char32_t left, char32_t right, int pixelSize);
    /// Baseline-to-baseline distance, and the ascent above the baseline, pixels.
    float lineHeight(int pixelSize);
    float ascender(int pixelSize);
    /// The atlas holding the glyphs of `pixelSize`; valid while the font lives.
    Texture2D* atlas(int pixelSize);

private:
    struct Atlas;
    Font(std::vector<std::uint8_t> bytes, std::string name, void* face);
    Atlas& AtlasFor(int pixelSize);
    void SelectSize(int pixelSize);

    std::vector<std::uint8_t> bytes_; // FreeType reads the face from here
    std::string name_;
    void* face_ = nullptr;            // FT_Face
    int selectedSize_ = 0;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
};

} // namespace engine
