#pragma once
// Text: a string (UTF-8) drawn in its rectangle with a FreeType font,
// rasterised at the screen size it is shown at so it stays crisp.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextOverflow.h"

namespace engine {

class Font;

class Text final : public Graphic {
public:
    std::string text;
    /// Null: Font::Default() (DejaVu Sans).
    std::shared_ptr<Font> font;
    /// Canvas units, 1..500.
    int fontSize = 14;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    void Populate(ScreenDrawList& list, float alpha) override;
    /// Width and height the text takes when laid out without wrapping (canvas units).
    Vector2 preferredSize();
};

} // namespace engine
