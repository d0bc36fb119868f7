// Interface components built from template data (fields by name, enums by
// name, sprites, textures and fonts by resource path), buttons wired to
// operations by name in data, fonts as resources, and the colour bindings
// animation clips use for images and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/anim/ColorBindings.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/render/TempResources.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;

namespace {
// Records the operations a button's data calls on it.
class ClickProbe final : public Behaviour {
public:
    // Entries are in call order, with the argument spelled out, so a single comparison covers the
    // order of calls and the conversion of arguments.
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Pick(int n) { calls.push_back("Pick " + std::to_string(n)); }
    void Say(std::string words) { calls.push_back("Say " + words); }
    // Writes "null" when no object is passed, so that such a call shows up in the list instead of
    // crashing the test.
    void Point(SceneObject* at) { calls.push_back("Point " + (at ? at->name() : std::string("null"))); }
};
// Registers the component and its operations by name. The data can then create it with "type":
// "ClickProbe" and address a method through "message"; a method left out here couldn't be reached
// from data.
WM_REFLECT_COMPONENT(ClickProbe, Behaviour, t.Message("Open", &ClickProbe::Open); t.Message("Pick", &ClickProbe::Pick);
                     t.Message("Say", &ClickProbe::Say); t.Message("Point", &ClickProbe::Point););

// Parses the text as a prefab and instantiates it, so data takes the same path as a template.
// Malformed JSON makes parse throw. Callers check the result for null before using it.
SceneObject* Build(const char* data) { return Instantiate(Prefab{"Test/Menu", nlohmann::json::parse(data)}); }

// The path starts below root and must name an object that exists, because the result of Find is
// used directly.
SceneObject& Child(SceneObject& root, const char* path) { return root.transform().Find(path)->sceneObject(); }

// The world is declared first, so it is there before the temporary resource files and goes away
// after them.
struct UiComponentDataTest : ::testing::Test {
    engine::testing::UiTestWorld w;
    engine::testing::TempResources files;
};
} // namespace

TEST_F(UiComponentDataTest, EveryInterfaceComponentReadsItsFieldsByName) {
    // Written before Build, since the data below refers to it. Resource paths leave out the
    // extension: "Icons/star.png" is loaded as "Icons/star".
    files.WritePng("Icons/star.png", 8, 4, Color{1, 1, 0, 1});
    SceneObject* root = Build(R"({"name": "Canvas", "components": [
            {"type": "Canvas", "sortingOrder": 3, "scaleMode": "ConstantPixelSize",
             "referenceResolution": [1024, 768], "matchWidthOrHeight": 0.5, "scaleFactor": 2},
            {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
            {"type": "EventSystem", "dragThreshold": 25}],
        "children": [
            {"name": "Icon", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0.5, 1], "pivot": [0, 0],
                 "anchoredPosition": [10, -20], "sizeDelta": [64, 32]},
                {"type": "Image", "sprite": "Icons/star", "preserveAspect": true, "fillAmount": 0.25,
                 "color": [1, 0, 0, 1], "raycastTarget": false}]},
            {"name": "Photo", "components": [{"type": "RawImage", "texture": "Icons/star",
                "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}]},
            {"name": "Label", "components": [{"type": "Text", "text": "Hello", "fontSize": 30, "lineSpacing": 1.5,
                "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}]},
            {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
                "targetGraphic": "Icon", "normalColor": "#FFFFFF", "pressedColor": [0.5, 0.5, 0.5],
                "disabledColor": [0.2, 0.2, 0.2, 0.5]}]},
            {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "spacing": 8,
                "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "childAlignment": "LowerRight",
                "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true,
                "childForceExpandHeight": true, "reverseArrangement": true}]},
            {"name": "Column", "components": [{"type": "VerticalLayoutGroup", "spacing": 4}]},
            {"name": "Grid", "components": [{"type": "GridLayoutGroup", "cellSize": [50, 60], "spacing": [2, 3],
                "startCorner": "LowerLeft", "startAxis": "Vertical", "constraint": "FixedRowCount",
                "constraintCount": 4}]}]})");
    // ASSERT leaves the test on failure, so the lines below don't follow a null root.
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The enum value is given in the data by its name as a string; the same holds for the
    // alignment, overflow, corner, axis and constraint checks below.
    EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas->referenceResolution, Vector2(1024, 768));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f);
    EXPECT_EQ(canvas->scaleFactor, 2.0f);
    auto* group = root->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(root->GetComponent<EventSystem>()->dragThreshold, 25.0f);

    SceneObject& icon = Child(*root, "Icon");
    auto* rect = icon.GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, Vector2(0, 1));
    EXPECT_EQ(rect->anchorMax, Vector2(0.5f, 1));
    EXPECT_EQ(rect->pivot, Vector2(0, 0));
    EXPECT_EQ(rect->anchoredPosition, Vector2(10, -20));
    EXPECT_EQ(rect->sizeDelta, Vector2(64, 32));
    EXPECT_EQ(icon.GetComponents<RectTransform>().size(), 1u) << "the image uses the one given";
    auto* image = icon.GetComponent<Image>();
    // Loading the path again must give an equal sprite, so the component holds the shared resource
    // rather than a private copy.
    EXPECT_EQ(image->sprite, Resources::Load<Sprite>("Icons/star"));
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(image->raycastTarget);

    auto* photo = Child(*root, "Photo").GetComponent<RawImage>();
    // The file that served as a sprite above is loaded here as a texture: the requested type
    // decides what a path yields.
    EXPECT_EQ(photo->texture, Resources::Load<Texture2D>("Icons/star"));
    // This rect is written as an object with named keys, while vectors and most colours in the
    // data are plain arrays.
    EXPECT_EQ(photo->uvRect, (Rect{0.5f, 0, 0.5f, 1}));

    auto* label = Child(*root, "Label").GetComponent<Text>();
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->lineSpacing, 1.5f);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->verticalOverflow, VerticalWrapMode::Overflow);

    auto* button = Child(*root, "Play").GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // "Icon" is a child of the root and a sibling of "Play", and the reference ends up at the
    // Image component on that object.
    EXPECT_EQ(button->targetGraphic.get(), image);
    // The data gives three numbers and alpha is filled in as 1; the four-number colour below keeps
    // its own alpha of 0.5.
    EXPECT_EQ(button->pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button->disabledColor, (Color{0.2f, 0.2f, 0.2f, 0.5f}));

    auto* row = Child(*root, "Row").GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->spacing, 8.0f);
    EXPECT_EQ(row->padding.left, 1.0f);
    EXPECT_EQ(row->padding.bottom, 4.0f);
    EXPECT_EQ(row->childAlignment, TextAnchor::LowerRight);
    EXPECT_TRUE(row->childControlWidth && row->childControlHeight && row->childForceExpandWidth &&
                row->childForceExpandHeight && row->reverseArrangement);
    EXPECT_EQ(Child(*root, "Column").GetComponent<VerticalLayoutGroup>()->spacing, 4.0f);
    auto* grid = Child(*root, "Grid").GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, Vector2(50, 60));
    EXPECT_EQ(grid->spacing, Vector2(2, 3));
    EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::LowerLeft);
    EXPECT_EQ(grid->startAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount, 4);
    // An unknown field or a value that can't be converted would be expected to leave an error in
    // the log, so this guards the whole block of data. The message shows the latest entry, and the
    // empty check is needed because back() on an empty container is undefined.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::entries().empty() ? "" : Log::entries().back().message);
}

namespace {
// The four entries cover the argument forms used here: none, a number, a string and a reference to
// an object. Targets are paths to children of the root, and the last argument points back at the
// object that holds the button.
constexpr const char* kWiredMenu = R"({"name": "Menu", "children": [
    {"name": "Panel", "components": [{"type": "ClickProbe"}]},
    {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
        {"target": "Panel", "message": "Open"},
        {"target": "Panel", "message": "Pick", "argument": 3},
        {"target": "Panel", "message": "Say", "argument": "hi"},
        {"target": "Panel", "message": "Point", "argument": {"object": "Play"}}]}]}]})";
} // namespace

TEST_F(UiComponentDataTest, ButtonsCallTheOperationsTheirDataNamesInOrder) {
    SceneObject* menu = Build(kWiredMenu);
    ASSERT_NE(menu, nullptr);
    auto* button = Child(*menu, "Play").GetComponent<Button>();
    auto* probe = Child(*menu, "Panel").GetComponent<ClickProbe>();
    // Added after the data was read, so it also shows the order between the two kinds of listener:
    // the calls from the data come first and "code" last.
    button->onClick.AddListener([probe] { probe->calls.push_back("code"); });
    w.world.Step();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Open", "Pick 3", "Say hi", "Point Play", "code"}));

    button->interactable = false;
    EXPECT_FALSE(button->Press());
    // The list still has the five entries of the first Press, so neither the wired calls nor the
    // code listener ran.
    EXPECT_EQ(probe->calls.size(), 5u) << "a disabled button calls nothing";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::entries().empty() ? "" : Log::entries().back().message);
}

TEST_F(UiComponentDataTest, CopiedButtonsCallTheirOwnCopyAndMissingTargetsAreReported) {
    SceneObject* menu = Build(kWiredMenu);
    ASSERT_NE(menu, nullptr);
    // Copies the live object, not the data, so the wiring has to be carried over by the copy
    // itself.
    SceneObject* copy = Instantiate(*menu);
    ASSERT_NE(copy, nullptr);
    w.world.Step();
    EXPECT_TRUE(Child(*copy, "Play").GetComponent<Button>()->Press());
    // The targets must point into the copy. If they still pointed at the source, these calls would
    // appear in the original's probe, which the next check requires to be empty.
    EXPECT_EQ(Child(*copy, "Panel").GetComponent<ClickProbe>()->calls,
              (std::vector<std::string>{"Open", "Pick 3", "Say hi", "Point Play"}));
    EXPECT_TRUE(Child(*menu, "Panel").GetComponent<ClickProbe>()->calls.empty());

    // Removes the target at once instead of at the end of a frame, so the Press below already
    // finds it gone.
    Object::DestroyImmediate(&Child(*menu, "Panel"));
    // True means that the press was accepted. A missing target is reported as a warning and
    // doesn't turn the press into a failure.
    EXPECT_TRUE(Child(*menu, "Play").GetComponent<Button>()->Press());
    EXPECT_EQ(Log::Count(LogLevel::Warning, "Button 'Play': the target of \"Open\" is missing"), 1u);

    // Two separate mistakes: a path that leads to no object, and an array where a single value is
    // expected. Both must be reported, so the first one can't end the reading of the list.
    Build(R"({"name": "Bad", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
        {"target": "Nowhere", "message": "Open"}, {"message": "Open", "argument": [1, 2]}]}]})");
    EXPECT_EQ(Log::Count(LogLevel::Error, "no object at path 'Nowhere'"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "argument: expected null, true/false, a number, a string"), 1u);
}

TEST_F(UiComponentDataTest, FontsLoadAsResourcesAndBadFilesFallBackToTheDefault) {
    files.Write("Fonts/Broken.ttf", "not a font at all");
    auto broken = Resources::Load<Font>("Fonts/Broken");
    // A bad file yields the default font rather than null, so a text that names it can still be
    // drawn.
    EXPECT_EQ(broken, Font::Default());
    EXPECT_EQ(Log::Count(LogLevel::Error, "Broken.ttf' cannot be read"), 1u);

    // Opened in binary mode so the bytes are copied unchanged. The location depends on the system,
    // so the rest of the test is skipped where the font is absent; the checks on the broken file
    // have already run by then.
    std::ifstream system("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!system) GTEST_SKIP() << "no DejaVu Sans to copy";
    // Reads the stream to its end: the empty braces stand for the end-of-stream iterator.
    files.Write("Fonts/Round.ttf", std::string(std::istreambuf_iterator<char>(system), {}));
    auto font = Resources::Load<Font>("Fonts/Round");
    ASSERT_TRUE(font);
    // Tells a real load from the fallback, since the default font is valid too and would pass the
    // next check.
    EXPECT_NE(font, Font::Default());
    EXPECT_TRUE(font->valid());
    // The name comes from the resource file, not from the font data, which is a copy of DejaVu
    // Sans.
    EXPECT_EQ(font->name(), "Round");
    Build(R"({"name": "Label", "components": [{"type": "Text", "font": "Fonts/Round"}]})");
    // Instantiate appends " (Clone)" to the root's name, so the object is looked up under that
    // name. The font must equal the one loaded before.
    EXPECT_EQ(SceneObject::Find("Label (Clone)")->GetComponent<Text>()->font, font);
}

TEST_F(UiComponentDataTest, ClipsColourImagesRawImagesAndTexts) {
    Canvas* canvas = engine::testing::UiTestWorld::MakeCanvas();
    Graphic* graphics[] = {
        engine::testing::UiTestWorld::MakeElement<Image>("i", canvas->transform(), {0, 0}, {10, 10}),
        engine::testing::UiTestWorld::MakeElement<RawImage>("r", canvas->transform(), {0, 0}, {10, 10}),
        engine::testing::UiTestWorld::MakeElement<Text>("t", canvas->transform(), {0, 0}, {10, 10})};
    // Runs parallel to graphics: entry i names the type of the component at index i.
    const char* types[] = {"Image", "RawImage", "Text"};
    for (int i = 0; i < 3; ++i) {
        // The binding is looked up by type name and then works on a plain Component: find picks
        // the component from an object, while set and get take the property by name.
        const ColorBinding* binding = ColorBindings::Find(types[i]);
        ASSERT_NE(binding, nullptr) << types[i];
        Component* found = binding->find(graphics[i]->sceneObject());
        // Must be the very component made above, because set writes through this pointer and the
        // next line reads the colour from graphics[i].
        ASSERT_EQ(found, graphics[i]) << types[i];
        binding->set(*found, "color", {0, 1, 0, 0.5f});
        EXPECT_EQ(graphics[i]->color, (Color{0, 1, 0, 0.5f})) << types[i];
        EXPECT_EQ(binding->get(*found, "color"), (Color{0, 1, 0, 0.5f})) << types[i];
        // The canvas object carries none of the three graphics, so find has to answer null instead
        // of searching its children, where they do exist.
        EXPECT_EQ(binding->find(canvas->sceneObject()), nullptr) << types[i];
    }
}
