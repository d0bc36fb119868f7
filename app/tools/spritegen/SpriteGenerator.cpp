/*
 * Draws the pictures of a SpriteBook and stores them as PNG files. GenerateAll renders the whole
 * book in memory, pairing each image with its path from FileOf; WriteSprite then encodes and
 * writes one of them below a given folder.
 */
#include "app/tools/spritegen/SpriteGenerator.h"

#include "app/tools/spritegen/Canvas.h"
#include "app/tools/spritegen/SeededRandom.h"
#include "app/tools/spritegen/ShapeCopies.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"

namespace spritegen {

// The set name may contain '/', so the result is a path relative to the output folder, not always
// a bare file name.
std::string FileOf(const SpriteSet& set, const Picture& picture) {
    return set.name + "_" + picture.name + ".png";
}

engine::PngImage DrawPicture(const Picture& picture, int size) {
    Canvas canvas(size);
    for (std::size_t i = 0; i < picture.shapes.size(); ++i) {
        // Each shape draws from its own stream, so editing one shape leaves
        // the copies of the others where they were.
        const std::uint64_t seed = SeededRandom::For(picture.seed, i).Next();
        // Shapes are painted in list order onto one canvas, so their order in the description
        // matters.
        for (const ShapeCopy& copy : CopiesOf(picture.shapes[i], seed)) canvas.Paint(picture.shapes[i], copy);
    }
    return canvas.ToImage();
}

std::vector<GeneratedSprite> GenerateAll(const SpriteBook& book) {
    std::vector<GeneratedSprite> sprites;
    for (const SpriteSet& set : book.sets) {
        for (const Picture& picture : set.pictures) {
            sprites.push_back({FileOf(set, picture), DrawPicture(picture, set.size)});
        }
    }
    return sprites;
}

std::vector<std::uint8_t> EncodeSprite(const GeneratedSprite& sprite) { return engine::Png::Encode(sprite.image); }

bool WriteSprite(const GeneratedSprite& sprite, const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path target = folder / std::filesystem::path(sprite.file);
    const std::vector<std::uint8_t> bytes = EncodeSprite(sprite);
    // No bytes means the encoding failed; returning here leaves an existing file untouched.
    if (bytes.empty()) {
        error = sprite.file + ": cannot be encoded";
        return false;
    }
    // Folders named in the set name, as in "ui/paint_3.png", must exist before the write; if
    // creating them fails, the write is not tried.
    if (!engine::Files::CreateDirectory(target.parent_path()) || !engine::Files::WriteAtomic(target, bytes)) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

} // namespace spritegen
