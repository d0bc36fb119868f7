/*
 * Exercises the process-wide Application settings: data folders, language choice, opening of web
 * addresses and the quit flag. Each test shapes the environment variables through the fixture,
 * calls the static functions and checks the answer, often with the number of log entries as well.
 * Because that state outlives a single test, the fixture resets it before and after each one, and
 * some tests also reset it between steps. Files and folders are made under a temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/ScopedEnvironment.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose. They are counted in the log's memory, so
        // printing them would only clutter the test output.
        Log::setStderrEnabled(false);
        Log::Clear();
        Application::ResetForTests();
    }
    // Overrides, headless mode and the quit flag are static, so without this a later test in the
    // same program could inherit them.
    void TearDown() override { Application::ResetForTests(); }

    test::TempFolder folder_;
    test::ScopedEnvironment environment_;
};

TEST_F(ApplicationTest, PersistentDataPathFollowsXdgThenHomeAndIsCreated) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    // The path has two sources. An absolute XDG_DATA_HOME gets the application folder directly
    // beneath it; otherwise the result is HOME with .local/share/wildmere added.
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", (folder_ / "xdg").string(), folder_ / "xdg" / "wildmere"},
        {"relative XDG_DATA_HOME is ignored", std::string("relative/xdg"),
         folder_ / "home" / ".local" / "share" / "wildmere"},
        {"no XDG_DATA_HOME", std::nullopt, folder_ / "home" / ".local" / "share" / "wildmere"},
    };
    environment_.Set("HOME", (folder_ / "home").string());
    for (const Case& c : cases) {
        // Each case starts from reset state, so the answer to the previous one cannot carry over.
        Application::ResetForTests();
        environment_.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Application::persistentDataPath(), c.expected.string()) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
    // A relative value would be resolved against the working directory, so this checks that no
    // folder was created there.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(ApplicationTest, PersistentDataPathOverrideDropsTrailingSlashAndResets) {
    environment_.Set("XDG_DATA_HOME", (folder_ / "xdg").string());
    // Two slashes are appended to show that all trailing ones are removed, not just one.
    Application::setPersistentDataPath((folder_ / "chosen" / "data").string() + "//");
    EXPECT_EQ(Application::persistentDataPath(), (folder_ / "chosen" / "data").string());
    EXPECT_TRUE(fs::is_directory(folder_ / "chosen" / "data"));

    // Withdrawing the override brings the environment back into use, and the application folder's
    // name is added again. A chosen path is used exactly as given.
    Application::setPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), (folder_ / "xdg" / "wildmere").string());
}

TEST_F(ApplicationTest, UncreatableDataFolderIsLoggedAndStillReturned) {
    // A regular file stands where a parent folder would be needed, so creating the data folder has
    // to fail whatever the permissions are.
    ASSERT_TRUE(Files::WriteAtomic(folder_ / "file", std::string_view("x")));
    Application::setPersistentDataPath((folder_ / "file" / "data").string());
    EXPECT_EQ(Application::persistentDataPath(), (folder_ / "file" / "data").string());
    // One entry after both setting and reading the path: the failure is not reported twice.
    EXPECT_EQ(Log::Count(LogLevel::Error, "create the folder"), 1u);
}

TEST_F(ApplicationTest, DataPathPrefersOverrideThenEnvironment) {
    environment_.Set("WM_ASSETS_DIR", "/from/environment/");
    // Read before any override is set, this shows the environment's value with its trailing slash
    // dropped.
    EXPECT_EQ(Application::dataPath(), "/from/environment");
    Application::setDataPath("/chosen/assets/");
    EXPECT_EQ(Application::dataPath(), "/chosen/assets");
    Application::setDataPath("");
    environment_.Set("WM_ASSETS_DIR", std::nullopt);
    // With neither source left there is still a default. Its value is not pinned down; it only has
    // to be non-empty and not the earlier environment path.
    EXPECT_FALSE(Application::dataPath().empty());
    EXPECT_NE(Application::dataPath(), "/from/environment");
}

TEST_F(ApplicationTest, LanguageFromLocaleTakesTheLanguagePart) {
    struct Case {
        const char* locale;
        std::optional<std::string> expected;
    };
    // The language is the two or three letters before the first '_', '.' or '@', returned in lower
    // case: "EN_us" gives "en". One letter ("C") or four ("abcd") is no language. The remainder is
    // checked too, so "fr_FR;rm" is refused although it begins well.
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr"},   {"pt_BR", "pt"},         {"de", "de"},        {"EN_us", "en"},
        {"sr_RS@latin", "sr"},   {"ast_ES.UTF-8", "ast"}, {"nb_NO.ISO-8859-1", "nb"},
        {"C", std::nullopt},     {"POSIX", std::nullopt}, {"C.UTF-8", std::nullopt},
        {"", std::nullopt},      {"f1", std::nullopt},    {"abcd_EF", std::nullopt},
        {"fr FR", std::nullopt}, {"fr_FR;rm", std::nullopt}, {"_FR", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST_F(ApplicationTest, SystemLanguageFromTheFirstSetLocaleVariable) {
    struct Case {
        const char* name;
        std::optional<std::string> lcAll, lcMessages, lang;
        std::string expected;
    };
    // The order is LC_ALL, LC_MESSAGES, LANG. An empty variable is passed over, but "C" counts as
    // set and ends the search: with LC_ALL "C" and LANG "de_DE" the answer is "en", not "de".
    const Case cases[] = {
        {"LANG only", std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {"LC_MESSAGES over LANG", std::nullopt, "it_IT", "de_DE", "it"},
        {"LC_ALL over all", "es_ES.UTF-8", "it_IT", "de_DE", "es"},
        {"empty values are skipped", "", "", "nl_NL", "nl"},
        {"C locale decides, giving English", "C", std::nullopt, "de_DE", "en"},
        {"malformed gives English", std::nullopt, std::nullopt, "??", "en"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        // All three are written in each case, with nullopt to unset, so neither the previous case
        // nor the locale of the machine running the tests can influence the result.
        environment_.Set("LC_ALL", c.lcAll);
        environment_.Set("LC_MESSAGES", c.lcMessages);
        environment_.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected) << c.name;
    }
}

TEST_F(ApplicationTest, LanguageOverrideWinsAndRejectsMalformedValues) {
    environment_.Set("LC_ALL", "de_DE.UTF-8");
    // The override accepts a full locale as well as a bare code, and is reduced to its language
    // part in the same way.
    EXPECT_TRUE(Application::setLanguageOverride("fr_CA.UTF-8"));
    EXPECT_EQ(Application::systemLanguage(), "fr");
    EXPECT_TRUE(Application::setLanguageOverride("JA"));
    EXPECT_EQ(Application::systemLanguage(), "ja");

    EXPECT_FALSE(Application::setLanguageOverride("not a language"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "not a language"), 1u);
    // A refused value leaves the earlier override standing and does not fall back to LC_ALL.
    EXPECT_EQ(Application::systemLanguage(), "ja");

    EXPECT_TRUE(Application::setLanguageOverride(""));
    EXPECT_EQ(Application::systemLanguage(), "de");
}

TEST_F(ApplicationTest, LanguageNames) {
    // Codes match in either case, two codes can share a name ("iw" and "he"), and an unrecognised
    // code gives "Unknown", not an error.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "French"},   {"FR", "French"},       {"zh", "Chinese"},   {"en", "English"},
        {"iw", "Hebrew"},   {"he", "Hebrew"},       {"nb", "Norwegian"}, {"hr", "SerboCroatian"},
        {"xx", "Unknown"},  {"", "Unknown"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(Application::LanguageName(code), name) << code;
}

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAndMailAddresses) {
    // Headless mode records accepted addresses in openedUrls and starts no program, so the loop
    // opens no browser.
    Application::setHeadless(true);
    // The scheme may be in upper case, and characters with a meaning to a shell are acceptable
    // within an address.
    const std::string accepted[] = {
        "http://example.org",
        "https://example.org/path?q=1&r=$(id)#top",
        "HTTPS://EXAMPLE.ORG",
        "mailto:someone@example.org?subject=Hello%20there",
    };
    for (const std::string& url : accepted) {
        Log::Clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_EQ(Log::Count(LogLevel::Info, "OpenURL: " + url), 1u) << url;
    }
    // The groups are a foreign or missing scheme, a malformed or empty part after the scheme,
    // blanks, control or non-ASCII characters anywhere, and characters before the scheme.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org",
        "example.org",
        "http:/example.org",
        "http://",
        "https:///path",
        "mailto:",
        "https://example.org/a b",
        " https://example.org",
        "https://example.org/\n",
        "https://example.org/\xC3\xA9",
        "-https://example.org",
    };
    for (const char* url : refused) {
        // Clearing the log for each address makes the count belong to that address alone.
        Log::Clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_EQ(Log::Count(LogLevel::Error, "OpenURL: refused"), 1u) << url;
    }
    // Checks order and content together: the accepted addresses as they were passed in, with none
    // of the refused ones.
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

// A stand-in xdg-open on PATH records its arguments: the address must arrive
// as the only argument, unchanged, which also shows no shell read it.
TEST_F(ApplicationTest, OpenUrlStartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    const fs::path bin = folder_ / "bin";
    const fs::path record = folder_ / "arguments.txt";
    fs::create_directory(bin);
    // The script writes the argument count and then each argument on its own line. It writes to a
    // ".part" file and renames it, so the polling loop below never finds a half-written record.
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() + ".part'\nmv '" +
                               record.string() + ".part' '" + record.string() + "'\n";
    ASSERT_TRUE(Files::WriteAtomic(bin / "xdg-open", script));
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    environment_.Set("PATH", bin.string() + ":/usr/bin:/bin");

    // Had a shell expanded this text, it would have run touch and left a file named "pwned" in the
    // working directory, which the last check looks for.
    const std::string url = "https://example.org/?a=$(touch${IFS}pwned)&b=`id`;c=1|d";
    ASSERT_TRUE(Application::OpenURL(url));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The opener runs as a separate process, so its record may appear after OpenURL has returned.
    // The deadline keeps a failure from hanging the test run.
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Files::ReadText(record), "1\n" + url + "\n");
    // Headless mode is off here, and a real launch is not added to the recorded list.
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ApplicationTest, OpenUrlReportsAMissingOpener) {
    // The temporary folder is empty, so no opener can be found, and the failed start has to reach
    // the caller as false.
    environment_.Set("PATH", folder_.path().string());
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "cannot start xdg-open"), 1u);
}

TEST_F(ApplicationTest, QuitAndVersion) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetForTests();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::version(), "0.1.0"); // the project version in CMakeLists.txt
}

} // namespace
