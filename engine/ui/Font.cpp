/*
 * Turns font bytes into glyph bitmaps through FreeType and packs them into one square texture per
 * pixel size. GetGlyph is the main path: it clamps the size, looks in that size's atlas and, on a
 * miss, rasterises the character, reserves room, writes the pixels and remembers the result. The
 * face has a single current size, so SelectSize must run before glyphs, kerning or metrics are
 * read from it. Loading falls back from the requested file to the default font, and then to a font
 * with no face, whose new glyphs are empty and whose metrics equal the pixel size.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
constexpr int kPadding = 1; // texels between glyphs, so bilinear sampling never bleeds
constexpr const char* kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One FreeType library for the process; faces borrow it.
FT_Library Library() {
    // The initialiser runs on the first call only, so a failed start is logged once and not
    // retried.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType cannot start; text will not be drawn");
        return l;
    }();
    return library;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

// A file that cannot be opened gives nullopt; an empty one gives an empty vector, which FromBytes
// turns down.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Keeps atlas keys within 1..256: 0 becomes 1 and 400 becomes 256, so oversized requests share one
// atlas.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, Font::kMaxPixelSize); }
} // namespace

// Packs glyphs left to right in rows, each row as tall as its tallest bitmap. (penX, penY) is the
// next free corner.
struct Font::Atlas {
    std::shared_ptr<Texture2D> texture;
    std::unordered_map<char32_t, Glyph> glyphs;
    int penX = kPadding, penY = kPadding, rowHeight = 0;

    Atlas() : texture(Texture2D::Create(kAtlasSide, kAtlasSide, FilterMode::Bilinear, WrapMode::Clamp)) {
        texture->name = "glyph atlas";
        Reset();
    }

    // Transparent white, so blending at glyph edges never darkens.
    void Reset() {
        // Map and pixels must be cleared together, or old entries would point at texels since
        // given to other glyphs. References returned by GetGlyph for this size end here.
        glyphs.clear();
        penX = penY = kPadding;
        rowHeight = 0;
        texture->Fill({1, 1, 1, 0});
    }

    /// Where a w x h bitmap goes; resets the atlas when it is full.
    std::pair<int, int> Reserve(int w, int h) {
        // The right-hand padding counts too: a bitmap 20 wide still fits at penX 1003 (1003 + 20 +
        // 1 = 1024), but at 1004 it starts a new row.
        if (penX + w + kPadding > kAtlasSide) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (penY + h + kPadding > kAtlasSide) {
            Log::Warning("Glyph atlas full; starting it again");
            Reset();
        }
        std::pair<int, int> at{penX, penY};
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        return at;
    }
};

Font::Font(std::vector<std::uint8_t> bytes, std::string name, void* face)
    : bytes_(std::move(bytes)), name_(std::move(name)), face_(face) {}

Font::~Font() {
    // Members are destroyed after this body, so bytes_ is still there while FreeType closes the
    // face.
    if (face_) FT_Done_Face(Face(face_));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    FT_Library library = Library();
    if (!library || bytes.empty()) return nullptr;
    FT_Face face = nullptr;
    // The face reads from the buffer for its whole life; the Font keeps it.
    std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name), nullptr));
    // Must read the Font's own buffer, since the parameter has been moved from. On failure face_
    // is still null, so the destructor has nothing to close.
    if (FT_New_Memory_Face(library, font->bytes_.data(), static_cast<FT_Long>(font->bytes_.size()), 0, &face) != 0) {
        return nullptr;
    }
    font->face_ = face;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // A file that opens but is not a font also moves on to the next path. The last resort is a
    // font without a face, so the result is not null.
    static const std::shared_ptr<Font> font = [] {
        for (const std::string& path : {Application::dataPath() + "/fonts/DejaVuSans.ttf", std::string(kSystemDejaVu)}) {
            if (auto bytes = ReadFile(path)) {
                if (auto f = FromBytes(std::move(*bytes), "DejaVu Sans")) return f;
            }
        }
        Log::Error("No default font (DejaVu Sans, package fonts-dejavu-core); text will not be drawn");
        return std::shared_ptr<Font>(new Font({}, "none", nullptr));
    }();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font;
    if (auto bytes = ReadFile(path)) font = FromBytes(std::move(*bytes), path);
    if (font) return font;
    Log::Error("Font '" + path + "' cannot be read; using the default font");
    return Default();
}

void Font::SelectSize(int pixelSize) {
    // selectedSize_ starts at 0, which no clamped size equals, so the first call reaches FreeType.
    // Callers check face_ beforehand.
    if (selectedSize_ == pixelSize) return;
    FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixelSize));
    selectedSize_ = pixelSize;
}

Font::Atlas& Font::AtlasFor(int pixelSize) {
    // A new key starts as a null pointer and is filled at once. Adding further sizes leaves
    // existing atlases where they are.
    std::unique_ptr<Atlas>& atlas = atlases_[pixelSize];
    if (!atlas) atlas = std::make_unique<Atlas>();
    return *atlas;
}

Texture2D* Font::atlas(int pixelSize) { return AtlasFor(ClampSize(pixelSize)).texture.get(); }

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    static const Glyph kNone;
    pixelSize = ClampSize(pixelSize);
    Atlas& atlas = AtlasFor(pixelSize);
    if (auto it = atlas.glyphs.find(codepoint); it != atlas.glyphs.end()) return it->second;
    if (!face_) return kNone;
    SelectSize(pixelSize);
    FT_Face face = Face(face_);
    // A failed load is not stored, so the same character is tried again on the next request.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) return kNone;
    // This bitmap belongs to the face and is overwritten by the next load, so its pixels are
    // copied out below.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Glyph glyph;
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.bearing = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    // FreeType advances are in 1/64 pixel: 640 means 10 pixels.
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    // A space has no bitmap, so it takes no room and is stored for its advance. The size limits
    // ensure that Reserve can place the bitmap after a reset.
    if (w > 0 && h > 0 && w + 2 * kPadding <= kAtlasSide && h + 2 * kPadding <= kAtlasSide) {
        auto [x, y] = atlas.Reserve(w, h);
        std::vector<Color> block(static_cast<std::size_t>(w) * h);
        // FreeType rows run top-down, texture rows bottom-up.
        for (int row = 0; row < h; ++row) {
            // Rows are pitch bytes apart, which may differ from the width.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int column = 0; column < w; ++column) {
                block[static_cast<std::size_t>(h - 1 - row) * w + column] = {1, 1, 1, source[column] / 255.0f};
            }
        }
        atlas.texture->SetPixels(x, y, w, h, block);
        float side = static_cast<float>(kAtlasSide);
        glyph.uv = {x / side, y / side, w / side, h / side};
    }
    // Stored only after Reserve, whose reset would otherwise wipe the new entry.
    return atlas.glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!face_ || !FT_HAS_KERNING(Face(face_))) return 0.0f;
    // FT_KERNING_DEFAULT gives distances scaled to the current size, so the size comes first.
    SelectSize(ClampSize(pixelSize));
    FT_Face face = Face(face_);
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

float Font::lineHeight(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (!face_) return static_cast<float>(pixelSize);
    SelectSize(pixelSize);
    return static_cast<float>(Face(face_)->size->metrics.height) / 64.0f;
}

float Font::ascender(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (!face_) return static_cast<float>(pixelSize);
    SelectSize(pixelSize);
    return static_cast<float>(Face(face_)->size->metrics.ascender) / 64.0f;
}

} // namespace engine
