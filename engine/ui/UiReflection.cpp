// Registration of the interface components, records and enums, so templates
// and scenes can name them and their fields (sprites, textures, fonts and
// materials by resource path; enums by name); fonts as resources (.ttf,
// .otf; an unreadable font file gives the default font after an error); and
// the colour bindings that let animation clips drive the colour of images,
// raw images and texts (any colour "name": they have one colour).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/ColorBindings.h"
#include "engine/assets/AssetCodec.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MessageCall.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The strings are the names used in templates and scenes, so changing one breaks the data that
// holds it, while an enumerator can be renamed in code alone.
WM_REFLECT_ENUM(CanvasScaleMode, {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                  {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
// The order of this table does not affect alignment; Text derives row and column from the numeric
// values of the enumerators.
WM_REFLECT_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
                             {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
                             {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                             {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
                             {"LowerRight", TextAnchor::LowerRight}});
// Both wrap enums have an entry called Overflow, but they are separate types with separate tables,
// so a value of one cannot serve for the other.
WM_REFLECT_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
WM_REFLECT_ENUM(VerticalWrapMode, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
// The three enums nested in GridLayoutGroup are registered under their qualified types, for its
// startCorner, startAxis and constraint fields.
WM_REFLECT_ENUM(GridLayoutGroup::Corner, {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                          {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                          {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                          {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
WM_REFLECT_ENUM(GridLayoutGroup::Axis,
                {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
WM_REFLECT_ENUM(GridLayoutGroup::Constraint, {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                              {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                              {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});

// The field list is a run of statements on t, which is why semicolons and not commas separate the
// entries. A new member of the struct stays unknown to templates and scenes until it gets an entry
// here.
WM_REFLECT_RECORD(RectOffset, t.Field("left", &RectOffset::left); t.Field("right", &RectOffset::right);
                  t.Field("top", &RectOffset::top); t.Field("bottom", &RectOffset::bottom););
WM_REFLECT_RECORD(MessageCall, t.Field("target", &MessageCall::target); t.Field("message", &MessageCall::message);
                  t.Field("argument", &MessageCall::argument););

// These are the settings only. The values layout works with, currentScaleFactor() and size(), are
// methods of the canvas and are not registered.
WM_REFLECT_COMPONENT(Canvas, Behaviour, t.Field("sortingOrder", &Canvas::sortingOrder);
                     t.Field("scaleMode", &Canvas::scaleMode);
                     t.Field("referenceResolution", &Canvas::referenceResolution);
                     t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
                     t.Field("scaleFactor", &Canvas::scaleFactor););
// Together with the Transform's scale and z rotation, these five values are all that screenFrame
// reads from the element itself; the rest comes from its parents.
WM_REFLECT_COMPONENT(RectTransform, Component, t.Field("anchorMin", &RectTransform::anchorMin);
                     t.Field("anchorMax", &RectTransform::anchorMax); t.Field("pivot", &RectTransform::pivot);
                     t.Field("anchoredPosition", &RectTransform::anchoredPosition);
                     t.Field("sizeDelta", &RectTransform::sizeDelta););
// UiSystem applies alpha and blocksRaycasts to the group's object and everything below it;
// interactable plays no part in that walk.
WM_REFLECT_COMPONENT(CanvasGroup, Component, t.Field("alpha", &CanvasGroup::alpha);
                     t.Field("interactable", &CanvasGroup::interactable);
                     t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts););
WM_REFLECT_COMPONENT(EventSystem, Behaviour, t.Field("dragThreshold", &EventSystem::dragThreshold););

// The second argument names the base class. Colour, raycast flag and material are listed here
// once, and the Image, RawImage and Text entries name Graphic as their base and do not repeat
// them.
WM_REFLECT_COMPONENT(Graphic, Behaviour, t.Field("color", &Graphic::color);
                     t.Field("raycastTarget", &Graphic::raycastTarget); t.Field("material", &Graphic::material););
WM_REFLECT_COMPONENT(Image, Graphic, t.Field("sprite", &Image::sprite);
                     t.Field("preserveAspect", &Image::preserveAspect); t.Field("fillAmount", &Image::fillAmount););
// The uvRect is x, y, width and height in texture coordinates, so 0.5, 0, 0.5, 1 shows the right
// half of the texture.
WM_REFLECT_COMPONENT(RawImage, Graphic, t.Field("texture", &RawImage::texture); t.Field("uvRect", &RawImage::uvRect););
// No range is enforced here. Text clamps fontSize to 1..500 when it lays out, so a stored 0 is
// drawn as size 1, and a font left null becomes the default font.
WM_REFLECT_COMPONENT(Text, Graphic, t.Field("text", &Text::text); t.Field("font", &Text::font);
                     t.Field("fontSize", &Text::fontSize); t.Field("lineSpacing", &Text::lineSpacing);
                     t.Field("alignment", &Text::alignment);
                     t.Field("horizontalOverflow", &Text::horizontalOverflow);
                     t.Field("verticalOverflow", &Text::verticalOverflow););

// The name onClick in data is bound to the member onClickMessages, the one entry in these tables
// whose name differs from its member. Renaming either side must keep the pair intact.
WM_REFLECT_COMPONENT(Button, Behaviour, t.Field("interactable", &Button::interactable);
                     t.Field("targetGraphic", &Button::targetGraphic);
                     t.Field("normalColor", &Button::normalColor); t.Field("pressedColor", &Button::pressedColor);
                     t.Field("disabledColor", &Button::disabledColor);
                     t.Field("onClick", &Button::onClickMessages););

WM_REFLECT_COMPONENT(LayoutGroup, Behaviour, t.Field("padding", &LayoutGroup::padding);
                     t.Field("childAlignment", &LayoutGroup::childAlignment););
// An intermediate class registered for its fields, which the horizontal and vertical groups share
// by naming it as their base.
WM_REFLECT_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup,
                     t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
                     t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
                     t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
                     t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
                     t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
                     t.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement););
// Neither of these two adds fields, but each needs its own entry to be named in a template or
// scene.
WM_REFLECT_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);
WM_REFLECT_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);
// Derives straight from LayoutGroup, so its spacing is a separate member from the spacing of the
// horizontal and vertical groups.
WM_REFLECT_COMPONENT(GridLayoutGroup, LayoutGroup, t.Field("cellSize", &GridLayoutGroup::cellSize);
                     t.Field("spacing", &GridLayoutGroup::spacing);
                     t.Field("startCorner", &GridLayoutGroup::startCorner);
                     t.Field("startAxis", &GridLayoutGroup::startAxis);
                     t.Field("constraint", &GridLayoutGroup::constraint);
                     t.Field("constraintCount", &GridLayoutGroup::constraintCount););

namespace {
// The font is named after the file without folder or extension, so fonts/Title.ttf becomes Title.
// An unreadable file is logged and replaced, so text that refers to it still has a font to draw
// with.
std::shared_ptr<Font> LoadFont(const Resources::Source& s) {
    if (auto font = Font::FromBytes(s.bytes, s.file.stem().string())) return font;
    Log::Error("Font '" + s.file.string() + "' cannot be read; the default font is used instead");
    return Font::Default();
}

// Builds the three callbacks of a binding: find the component, read its colour, write its colour.
// The casts are unchecked, so the last two must be given a component of type T, as the first one
// returns. The property name is ignored because these graphics have a single colour.
template <class T> ColorBinding GraphicColor() {
    return {[](SceneObject& o) -> Component* { return o.GetComponent<T>(); },
            [](Component& c, std::string_view) { return static_cast<T&>(c).color; },
            [](Component& c, std::string_view, const Color& value) { static_cast<T&>(c).color = value; }};
}

// The constant exists for the side effects of its initialiser, which runs during static
// initialisation, normally before main. The order against other source files is not fixed, so both
// registries must accept entries that early. If this lives in a static library, its object file
// has to be linked in or nothing is registered.
const bool kLoadersAndBindings = [] {
    Resources::RegisterLoader<Font>({".ttf", ".otf"}, LoadFont);
    ColorBindings::Register("Image", GraphicColor<Image>());
    ColorBindings::Register("RawImage", GraphicColor<RawImage>());
    ColorBindings::Register("Text", GraphicColor<Text>());
    return true;
}();
} // namespace

} // namespace engine
