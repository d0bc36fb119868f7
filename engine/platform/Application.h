#pragma once
// Application: what the program knows about where and how it runs.
//
// - persistentDataPath(): the folder for saves and settings, created on first
//   use. Default $XDG_DATA_HOME/wildmere, else ~/.local/share/wildmere; the
//   program's --data-dir sets it with setPersistentDataPath.
// - dataPath(): the installed assets/ folder (env WM_ASSETS_DIR, else the
//   build's source assets/ folder; setDataPath overrides both).
// - systemLanguage(): the interface language from the locale (LC_ALL, then
//   LC_MESSAGES, then LANG); --lang sets it with setLanguageOverride.
// - OpenURL(): opens an http, https or mailto address in the desktop's
//   handler; in headless runs it only records the address.
// - Quit() / quitRequested(): the frame loop stops after a quit request.
//
// Main thread only. Paths are returned by value and never end with a slash.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    /// The persistent data folder; created (with its parents) on the first
    /// call after start-up or after a change. A folder that cannot be created
    /// is logged and still returned: writes into it then fail and log.
    static std::string persistentDataPath();
    /// Sets the persistent data folder (the program's --data-dir); an empty
    /// path goes back to the default.
    static void setPersistentDataPath(std::string path);

    /// The assets folder: the override if set, else env WM_ASSETS_DIR if set,
    /// else the folder the build was configured with.
    static std::string dataPath();
    /// Sets the assets folder; an empty path goes back to the default.
    static void setDataPath(std::string path);

    /// The interface language as a lower-case ISO 639 code ("fr"): the
    /// override if set, else the first of LC_ALL, LC_MESSAGES, LANG that is
    /// set and not empty. "C", "POSIX", nothing or a malformed locale give "en".
    static std::string systemLanguage();
    /// Sets the language (the program's --lang): a code ("fr") or a locale
    /// ("fr_FR.UTF-8"); empty clears the override. A malformed value is
    /// logged, leaves the override unchanged and returns false.
    static bool setLanguageOverride(std::string_view language);
    /// The language code of a POSIX locale name, language[_territory][.codeset][@modifier]
    /// ("pt_BR.UTF-8" -> "pt"). nullopt for "C", "POSIX", empty or malformed.
    static std::optional<std::string> LanguageFromLocale(std::string_view locale);
    /// The English name of a language code, as the game names languages
    /// ("fr" -> "French", "zh" -> "Chinese"); "Unknown" for any other code.
    static std::string_view LanguageName(std::string_view code);

    /// Opens `url` with xdg-open, started directly (no shell) with the address
    /// as its only argument. Only http://host..., https://host... and
    /// mailto:... addresses made of printable ASCII are accepted; anything
    /// else is logged and refused (false). In headless mode an accepted
    /// address is logged as "OpenURL: <url>" and added to openedUrls() instead.
    /// Returns false when refused or when the opener cannot be started.
    static bool OpenURL(std::string_view url);
    /// Headless runs never start programs (see OpenURL). Default off.
    static void setHeadless(bool headless);
    static bool headless();
    /// Addresses accepted in headless mode, oldest first. Valid until the
    /// next OpenURL or ResetForTests.
    static const std::vector<std::string>& openedUrls();

    /// Asks the frame loop to stop at the end of the current frame.
    static void Quit();
    static bool quitRequested();

    /// The program version ("0.1.0"), from the build.
    static std::string_view version();

    /// Back to start-up state: no overrides, not headless, no recorded
    /// addresses, no quit request.
    static void ResetForTests();
};

} // namespace engine
