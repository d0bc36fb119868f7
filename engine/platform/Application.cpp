#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view kFolderName = "wildmere";
constexpr std::string_view kDefaultLanguage = "en";

struct ApplicationState {
    std::string persistentDataPath; // empty: not yet resolved
    bool persistentDataPathCreated = false;
    std::string dataPathOverride;
    std::string languageOverride;
    bool headless = false;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

ApplicationState& state() {
    static ApplicationState s;
    return s;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string HomeFolder() {
    if (std::string_view home = Environment("HOME"); !home.empty()) return std::string(home);
    // Services and some sandboxes run without HOME; the password database
    // still knows the account's home.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) return account->pw_dir;
    return {};
}

// The XDG base directory rules: XDG_DATA_HOME counts only when absolute.
std::string DefaultPersistentDataPath() {
    if (std::string_view xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return (std::filesystem::path(xdg) / kFolderName).string();
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        Log::Warning("Application: no home folder; keeping data in ./" + std::string(kFolderName));
        return std::string(kFolderName);
    }
    return (std::filesystem::path(home) / ".local" / "share" / kFolderName).string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), ToLower);
    return lower;
}

struct LanguageEntry {
    std::string_view code;
    std::string_view name;
};

// Names as the game spells them; old and regional codes map to the same name.
constexpr std::array kLanguages{
    LanguageEntry{"af", "Afrikaans"},     LanguageEntry{"ar", "Arabic"},     LanguageEntry{"eu", "Basque"},
    LanguageEntry{"be", "Belarusian"},    LanguageEntry{"bg", "Bulgarian"},  LanguageEntry{"ca", "Catalan"},
    LanguageEntry{"zh", "Chinese"},       LanguageEntry{"cs", "Czech"},      LanguageEntry{"da", "Danish"},
    LanguageEntry{"nl", "Dutch"},         LanguageEntry{"en", "English"},    LanguageEntry{"et", "Estonian"},
    LanguageEntry{"fo", "Faroese"},       LanguageEntry{"fi", "Finnish"},    LanguageEntry{"fr", "French"},
    LanguageEntry{"de", "German"},        LanguageEntry{"el", "Greek"},      LanguageEntry{"he", "Hebrew"},
    LanguageEntry{"iw", "Hebrew"},        LanguageEntry{"hi", "Hindi"},      LanguageEntry{"hu", "Hungarian"},
    LanguageEntry{"is", "Icelandic"},     LanguageEntry{"id", "Indonesian"}, LanguageEntry{"in", "Indonesian"},
    LanguageEntry{"it", "Italian"},       LanguageEntry{"ja", "Japanese"},   LanguageEntry{"ko", "Korean"},
    LanguageEntry{"lv", "Latvian"},       LanguageEntry{"lt", "Lithuanian"}, LanguageEntry{"no", "Norwegian"},
    LanguageEntry{"nb", "Norwegian"},     LanguageEntry{"nn", "Norwegian"},  LanguageEntry{"pl", "Polish"},
    LanguageEntry{"pt", "Portuguese"},    LanguageEntry{"ro", "Romanian"},   LanguageEntry{"ru", "Russian"},
    LanguageEntry{"sh", "SerboCroatian"}, LanguageEntry{"sr", "SerboCroatian"}, LanguageEntry{"hr", "SerboCroatian"},
    LanguageEntry{"sk", "Slovak"},        LanguageEntry{"sl", "Slovenian"},  LanguageEntry{"es", "Spanish"},
    LanguageEntry{"sv", "Swedish"},       LanguageEntry{"th", "Thai"},       LanguageEntry{"tr", "Turkish"},
    LanguageEntry{"uk", "Ukrainian"},     LanguageEntry{"vi", "Vietnamese"},
};

// An address must be plain printable ASCII (RFC 3986 has no spaces or
// control characters; anything else arrives percent-encoded), carry one of
// the allowed schemes, and for web addresses name a host.
bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || !std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; })) return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = Lowercase(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/' && rest[2] != '?' && rest[2] != '#';
}

#ifdef __EMSCRIPTEN__
// In the browser the address opens in a new window, cut off from this page
// (which is why the browser tells nothing back).
bool StartOpener(const std::string& url) {
    const bool opened = EM_ASM_INT({
        if (typeof window === "undefined") return 0;
        window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
        return 1;
    }, url.c_str()) != 0;
    if (!opened) Log::Error("OpenURL: no browser window to open '" + url + "' in");
    return opened;
}
#else
// posix_spawnp runs xdg-open directly: the address is one argv element, so
// nothing in it is ever read by a shell. A detached thread reaps the child so
// no zombie stays behind; xdg-open may run as long as the browser it starts.
bool StartOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("OpenURL: cannot start xdg-open: " + std::generic_category().message(error));
        return false;
    }
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

} // namespace

std::string Application::persistentDataPath() {
    ApplicationState& s = state();
    if (s.persistentDataPath.empty()) s.persistentDataPath = DefaultPersistentDataPath();
    if (!s.persistentDataPathCreated) s.persistentDataPathCreated = Files::CreateDirectory(s.persistentDataPath);
    return s.persistentDataPath;
}

void Application::setPersistentDataPath(std::string path) {
    state().persistentDataPath = WithoutTrailingSlash(std::move(path));
    state().persistentDataPathCreated = false;
}

std::string Application::dataPath() {
    if (!state().dataPathOverride.empty()) return state().dataPathOverride;
    if (std::string_view fromEnvironment = Environment("WM_ASSETS_DIR"); !fromEnvironment.empty()) {
        return WithoutTrailingSlash(std::string(fromEnvironment));
    }
    return WithoutTrailingSlash(WM_ASSETS_DIR);
}

void Application::setDataPath(std::string path) { state().dataPathOverride = WithoutTrailingSlash(std::move(path)); }

std::string Application::systemLanguage() {
    if (!state().languageOverride.empty()) return state().languageOverride;
    // POSIX order: the first variable that is set decides, even when it
    // names the C locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string_view locale = Environment(variable); !locale.empty()) {
            return LanguageFromLocale(locale).value_or(std::string(kDefaultLanguage));
        }
    }
    return std::string(kDefaultLanguage);
}

bool Application::setLanguageOverride(std::string_view language) {
    if (language.empty()) {
        state().languageOverride.clear();
        return true;
    }
    std::optional<std::string> code = LanguageFromLocale(language);
    if (!code) {
        Log::Error("Application: '" + std::string(language) + "' is not a language code or locale");
        return false;
    }
    state().languageOverride = std::move(*code);
    return true;
}

// "C" and "POSIX" fall out by length: language codes have two or three letters.
std::optional<std::string> Application::LanguageFromLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), IsAsciiLetter)) {
        return std::nullopt;
    }
    // After the language only a territory, codeset and modifier may follow;
    // they must at least be plain text ("fr_FR.UTF-8", "sr_RS@latin").
    const std::string_view rest = locale.substr(language.size());
    const auto plain = [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '.' || c == '@' || c == '-';
    };
    if (!std::all_of(rest.begin(), rest.end(), plain)) return std::nullopt;
    return Lowercase(language);
}

std::string_view Application::LanguageName(std::string_view code) {
    const std::string lower = Lowercase(code);
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.code == lower) return entry.name;
    }
    return "Unknown";
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("OpenURL: refused '" + std::string(url) + "': only http, https and mailto addresses open");
        return false;
    }
    if (state().headless) {
        Log::Info("OpenURL: " + std::string(url));
        state().openedUrls.emplace_back(url);
        return true;
    }
    return StartOpener(std::string(url));
}

void Application::setHeadless(bool headless) { state().headless = headless; }
bool Application::headless() { return state().headless; }
const std::vector<std::string>& Application::openedUrls() { return state().openedUrls; }

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }

std::string_view Application::version() { return WM_VERSION; }

void Application::ResetForTests() { state() = ApplicationState{}; }

} // namespace engine
