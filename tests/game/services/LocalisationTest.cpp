/*
 * These tests check how a label gets its text and font from a table with one column per language,
 * and how the version is added to a text. Table builds a one-entry table, and Translated puts it
 * on a fresh text object and returns the text after the component has run. The device language is
 * a global override, so the fixture resets the application before and after each test. Other tests
 * call the table directly, to look values up or to edit its columns and entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateFiles.h"
#include "game/services/Translation.h"
#include "game/services/VersionToText.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;

namespace {
// The language names, default fonts, entry texts and entry fonts are parallel lists: index i means
// the same language in each, so they are given equal sizes. The font slots stay null until a test
// fills them. For {"English", "German"} the texts are "rate in English" and "rate in German".
std::shared_ptr<TranslateFiles> Table(std::vector<std::string> languages) {
    auto table = std::make_shared<TranslateFiles>();
    table->language = languages;
    table->defaultFont.resize(languages.size());
    TextEntries entry;
    entry.label = "Rate";
    for (const std::string& l : languages) entry.text.push_back("rate in " + l);
    entry.font.resize(languages.size());
    table->entries.push_back(entry);
    return table;
}

struct LocalisationTest : ::testing::Test {
    void SetUp() override { engine::Application::ResetForTests(); }
    void TearDown() override { engine::Application::ResetForTests(); }
    // A Text with a Translation created on it (the column is chosen then).
    engine::Text* Translated(std::shared_ptr<TranslateFiles> table, const std::string& label) {
        SceneObject* object = SceneObject::Create("Label");
        // The object stays inactive while the table and label are filled in, because the component
        // reads them when it is created on activation. Activated earlier, it would find neither.
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        // This text surviving is how a test sees that no translation was applied.
        text->text = "untouched";
        auto* translation = object->AddComponent<Translation>();
        translation->translations = std::move(table);
        translation->label = label;
        object->SetActive(true);
        return text;
    }
    engine::testing::TestWorld world;
};
} // namespace

TEST_F(LocalisationTest, DeviceLanguageThenEnglishThenNothing) {
    struct Case {
        const char* name;
        const char* device;
        std::vector<std::string> languages;
        const char* shown;
    } cases[] = {
        {"french device", "fr", {"English", "French", "German"}, "rate in French"},
        {"japanese falls back to english", "ja", {"English", "French", "German"}, "rate in English"},
        {"no english column", "ja", {"French", "German"}, "untouched"},
        {"spanish device", "es_ES.UTF-8", {"English", "Spanish"}, "rate in Spanish"},
    };
    for (const Case& c : cases) {
        // The override must be in place before Translated activates the component, since the
        // language is read at that moment.
        ASSERT_TRUE(engine::Application::setLanguageOverride(c.device)) << c.name;
        EXPECT_EQ(Translated(Table(c.languages), "rate")->text, c.shown) << c.name;
    }
}

TEST_F(LocalisationTest, LastEnglishColumnWinsTheFallback) {
    TranslateFiles table;
    table.language = {"English", "French", "English"};
    // Japanese has no column, and English stands at 0 and 2, so the fallback gives 2. French has
    // its own column, so no fallback is used and the result is 1.
    EXPECT_EQ(Translation::ChooseColumn(table, "Japanese"), 2);
    EXPECT_EQ(Translation::ChooseColumn(table, "French"), 1);
}

TEST_F(LocalisationTest, LabelsMatchIgnoringCaseAndUnknownLabelsChangeNothing) {
    engine::Application::setLanguageOverride("de");
    auto table = Table({"English", "German"});
    EXPECT_EQ(Translated(table, "RATE")->text, "rate in German");
    EXPECT_EQ(Translated(table, "missing")->text, "untouched");
}

TEST_F(LocalisationTest, TableDefaultFontWinsOverTheEntryFont) {
    auto table = Table({"English"});
    auto own = engine::Font::Default();
    auto shared = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // If both fonts were the same object, the last check would pass whichever one was chosen.
    ASSERT_NE(own, shared);
    table->entries[0].font[0] = own;
    table->defaultFont[0] = shared;
    EXPECT_EQ(Translated(table, "Rate")->font, shared);
}

TEST_F(LocalisationTest, QueriesFallBackToColumnZeroAndStayInRange) {
    auto table = Table({"French", "German"});
    // Japanese is not in the table, so the text comes from column 0, whatever language that column
    // holds. GetIndexLanguage itself reports a missing language as -1.
    EXPECT_EQ(table->GetTextLanguage(0, "Japanese"), "rate in French");
    EXPECT_EQ(table->GetTextLanguage(0, "German"), "rate in German");
    // The table has a single entry, so 5, 3 and -1 are out of range. Texts and labels then come
    // back empty and fonts come back null.
    EXPECT_EQ(table->GetTextLanguage(5, "German"), "");
    EXPECT_EQ(table->GetLabelEntry(-1), "");
    EXPECT_EQ(table->GetIndexLanguage("Spanish"), -1);
    EXPECT_EQ(table->GetFontLanguage(3, "French"), nullptr);
}

TEST_F(LocalisationTest, AuthoringKeepsOneColumnPerLanguage) {
    TranslateFiles table;
    // The count is static and carries over from earlier use, so it starts from zero here for the
    // total of 2 to hold.
    TranslateFiles::count = 0;
    table.language = {"English", "French"};
    table.defaultFont.resize(2);
    table.AddEntry();
    table.AddEntry();
    EXPECT_EQ(TranslateFiles::count, 2u);
    EXPECT_EQ(table.entries[1].label, "New Entry 1");
    EXPECT_EQ(table.entries[0].text, (std::vector<std::string>{"Text English", "Text French"}));

    // The name and default font go in first, and InsertLanguage then opens the same column in the
    // entries. It is given just the index, so it takes "German" for the new text from the language
    // list.
    table.language.insert(table.language.begin() + 1, "German");
    table.defaultFont.insert(table.defaultFont.begin() + 1, nullptr);
    table.InsertLanguage(1);
    EXPECT_EQ(table.entries[0].text[1], "Text German");
    // The entry held English, German and French texts; removing column 0 shifts the other two
    // down, and the fonts shrink with them to keep the columns aligned.
    table.RemoveLanguage(0);
    EXPECT_EQ(table.entries[0].text, (std::vector<std::string>{"Text German", "Text French"}));
    EXPECT_EQ(table.entries[0].font.size(), 2u);
    // The second entry moves down to index 0 and keeps its label: entries are not renumbered.
    table.RemoveEntry(0);
    EXPECT_EQ(table.GetLabelEntry(0), "New Entry 1");
}

TEST_F(LocalisationTest, VersionIsAppendedToTheText) {
    SceneObject* object = SceneObject::Create("Version");
    auto* text = object->AddComponent<engine::Text>();
    text->text = "v";
    object->AddComponent<VersionToText>();
    world.Step();
    EXPECT_EQ(text->text, "v" + std::string(engine::Application::version()));
}
