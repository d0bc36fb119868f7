/*
 * Tests integer settings kept in memory by key and stored as one JSON object on disk. The fixture
 * points the persistent data path at a temporary folder and then calls Reload, so each fixture
 * test starts with no file and no values. From there values go into memory through SetInt, reach
 * the disk only at Save and come back from it after Reload, which here plays the part of a new run
 * of the program. The settings are static state, so TearDown has to undo the path as well. The
 * last test leaves the store aside and takes the serializer and parser as a pair.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/StoredSettings.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::Clear();
        Application::setPersistentDataPath(folder_.path().string());
        StoredSettings::Reload();
    }
    // Runs before folder_ is destroyed. The path is reset first, so that Reload drops this test's
    // values and a later read does not go to the temporary folder.
    void TearDown() override {
        Application::ResetForTests();
        StoredSettings::Reload();
    }

    fs::path file() const { return folder_ / std::string(StoredSettings::kFileName); }
    fs::path corruptCopy() const { return folder_ / (std::string(StoredSettings::kFileName) + ".corrupt"); }

    test::TempFolder folder_;
};

TEST_F(StoredSettingsTest, KeysReadTheirValueOrTheDefault) {
    EXPECT_EQ(StoredSettings::GetInt("missing"), 0);
    EXPECT_EQ(StoredSettings::GetInt("missing", 7), 7);
    EXPECT_FALSE(StoredSettings::HasKey("missing"));

    StoredSettings::SetInt("volume", 8);
    StoredSettings::SetInt("volume", -3);
    // Keys are case-sensitive: Volume gets its own entry and leaves the -3 under volume alone.
    StoredSettings::SetInt("Volume", 1);
    EXPECT_TRUE(StoredSettings::HasKey("volume"));
    EXPECT_EQ(StoredSettings::GetInt("volume", 7), -3);
    EXPECT_EQ(StoredSettings::GetInt("Volume"), 1);

    StoredSettings::DeleteKey("volume");
    StoredSettings::DeleteKey("never-set");
    EXPECT_FALSE(StoredSettings::HasKey("volume"));
    EXPECT_EQ(StoredSettings::GetInt("volume", 5), 5);

    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("Volume"));
    EXPECT_FALSE(fs::exists(file())); // nothing is written before Save
}

TEST_F(StoredSettingsTest, SaveWritesAJsonObjectThatTheNextRunReads) {
    StoredSettings::SetInt("tutorialSeen", 1);
    StoredSettings::SetInt("lowest", INT_MIN);
    StoredSettings::SetInt("highest", INT_MAX);
    StoredSettings::SetInt("\xC3\xA9t\xC3\xA9", 2);
    ASSERT_TRUE(StoredSettings::Save());

    const auto text = Files::ReadText(file());
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text),
              (nlohmann::json{{"tutorialSeen", 1}, {"lowest", INT_MIN}, {"highest", INT_MAX}, {"\xC3\xA9t\xC3\xA9", 2}}));

    // Reload throws away what was not saved, so the values checked below can come only from the
    // file.
    StoredSettings::SetInt("unsaved", 4);
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("unsaved"));
    EXPECT_EQ(StoredSettings::GetInt("tutorialSeen"), 1);
    EXPECT_EQ(StoredSettings::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(StoredSettings::GetInt("highest"), INT_MAX);
    EXPECT_EQ(StoredSettings::GetInt("\xC3\xA9t\xC3\xA9"), 2);
    EXPECT_EQ(Files::List(folder_.path()), std::vector<fs::path>{file()});
    EXPECT_EQ(Log::entries().size(), 0u);
}

TEST_F(StoredSettingsTest, CorruptFileReadsEmptyAndIsKeptUntilTheNextSave) {
    // Broken syntax, valid JSON whose top level is not an object, bytes that are not UTF-8, and a
    // number too large for a double all count as a corrupt file.
    const char* contents[] = {"", "{", "not json", "[1, 2]", "null", "7", "{\"a\": 1,}", "\xFF\xFE{}",
                              "{\"a\": \"\xFF\"}", "{\"a\": 1e400}"};
    for (const char* content : contents) {
        Log::Clear();
        // Clears the copy of the previous round, so the check after Save sees one made in this
        // round.
        fs::remove(corruptCopy());
        ASSERT_TRUE(Files::WriteAtomic(file(), std::string_view(content)));
        StoredSettings::Reload();

        EXPECT_FALSE(StoredSettings::HasKey("a")) << content;
        EXPECT_EQ(Log::Count(LogLevel::Error, file().string()), 1u) << content;
        StoredSettings::SetInt("fresh", 3);
        EXPECT_EQ(Files::ReadText(file()), content) << "untouched before Save";

        ASSERT_TRUE(StoredSettings::Save()) << content;
        EXPECT_EQ(Files::ReadText(corruptCopy()), content);
        StoredSettings::Reload();
        EXPECT_EQ(StoredSettings::GetInt("fresh"), 3) << content;
    }
}

TEST_F(StoredSettingsTest, MembersThatAreNotIntegersAreSkippedWithAWarning) {
    ASSERT_TRUE(Files::WriteAtomic(file(), std::string_view(R"({
        "kept": 5, "negative": -2147483648, "text": "5", "fraction": 1.5, "flag": true,
        "tooBig": 2147483648, "tooSmall": -2147483649, "list": [1], "nothing": null, "object": {"a": 1}
    })")));
    // The file was written after SetUp's Reload, and no Reload follows, so this passes only if the
    // file is read at the first access.
    EXPECT_EQ(StoredSettings::GetInt("kept"), 5);
    EXPECT_EQ(StoredSettings::GetInt("negative"), INT_MIN);
    // 2147483648 and -2147483649 each lie one past the int range; they are skipped, not clamped or
    // wrapped.
    for (const char* key : {"text", "fraction", "flag", "tooBig", "tooSmall", "list", "nothing", "object"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
        EXPECT_EQ(Log::Count(LogLevel::Warning, std::string("'") + key + "' is not an integer"), 1u) << key;
    }
    // A readable file is replaced on Save without a copy.
    ASSERT_TRUE(StoredSettings::Save());
    EXPECT_FALSE(fs::exists(corruptCopy()));
}

TEST_F(StoredSettingsTest, SaveIntoAnUnusableFolderFailsAndLogs) {
    ASSERT_TRUE(Files::WriteAtomic(folder_ / "blocker", std::string_view("x")));
    // The parent of data is a regular file, so the folder cannot be created, whatever permissions
    // the test runs with.
    Application::setPersistentDataPath((folder_ / "blocker" / "data").string());
    StoredSettings::Reload();
    StoredSettings::SetInt("a", 1);
    EXPECT_FALSE(StoredSettings::Save());
    EXPECT_GE(Log::Count(LogLevel::Error, "settings.json"), 1u);
    EXPECT_EQ(StoredSettings::GetInt("a"), 1); // the values in memory stay
}

TEST(SettingsFileTest, SerializeReadsBackToTheSameTable) {
    const SettingsTable tables[] = {
        {},
        {{"a", 0}},
        {{"", 1}, {"with \"quotes\" and \\", -5}, {"\xE6\x97\xA5\xE6\x9C\xAC", INT_MAX}, {"min", INT_MIN}},
    };
    for (const SettingsTable& table : tables) {
        const std::string text = SettingsFile::Serialize(table);
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(SettingsFile::Parse(text, "round-trip"), table) << text;
    }
}

} // namespace
