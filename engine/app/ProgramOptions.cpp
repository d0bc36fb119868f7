/*
 * Turns the command line into a ProgramOptions by looking each argument up in a table of option
 * forms. Parse walks the arguments, finds the form, takes the next argument as the value unless
 * the form is a flag, and hands it to the form's function, which checks and stores it. The first
 * failure ends parsing with a message and no options. The result reaches later code through one
 * process-wide object, which setCurrent overwrites and current() reads.
 */
#include "engine/app/ProgramOptions.h"

#include <charconv>
#include <functional>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {
namespace {

// Written by hand apart from the OptionForms table, so a new or changed option has to be entered
// in both.
constexpr std::string_view kUsage =
    "usage: wildmere [options]\n"
    "  --headless            no window (offscreen rendering)\n"
    "  --scene NAME          start scene\n"
    "  --park NAME           open a saved park\n"
    "  --template NAME       start a new park from a template\n"
    "  --data-dir DIR        persistent data folder\n"
    "  --size WxH            window or render size in pixels\n"
    "  --frames N            stop after N frames\n"
    "  --seed N              random seed\n"
    "  --script FILE         feed scripted input and commands (the automation port)\n"
    "  --record FILE         write this session's input as a script that replays it\n"
    "  --screenshot FILE     write a PNG of the last frame\n"
    "  --dump-state FILE     write the state as JSON at exit\n"
    "  --lang CODE           interface language\n"
    "  --version             print the program's version\n"
    "  --help                print this list\n";

/// The whole of `text` as a number in min..max, else nullopt.
std::optional<std::uint64_t> ParseCount(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    // from_chars skips no spaces and accepts no sign for an unsigned type, so " 5", "+5" and "-1"
    // fail. Empty text and numbers beyond 64 bits come back as an error code, and "12a" stops
    // early, which the end check catches.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

/// "WxH" with both sides in 1..kMaxSide.
bool ParseSize(ProgramOptions& options, std::string_view text) {
    // Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" fails because
    // "720x2" is not wholly a number.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto max = static_cast<std::uint64_t>(ProgramOptions::kMaxSide);
    const auto w = ParseCount(text.substr(0, x), max);
    const auto h = ParseCount(text.substr(x + 1), max);
    // Both sides are checked before either is stored, so a refused size leaves the options as they
    // were.
    if (!w || !h || *w == 0 || *h == 0) return false;
    options.width = static_cast<int>(*w);
    options.height = static_cast<int>(*h);
    return true;
}

/// Applies a value to the options; false when the value is not acceptable.
using Apply = std::function<bool(ProgramOptions&, std::string_view)>;

struct OptionForm {
    std::string_view name;
    std::string_view expects; // what the value must be, for the error; empty: a flag
    Apply apply;
};

// Builds the Apply for a plain text option. An empty value is refused because an empty field
// stands for an option that was not given.
Apply Text(std::string ProgramOptions::*field) {
    return [field](ProgramOptions& o, std::string_view v) {
        if (v.empty()) return false;
        o.*field = std::string(v);
        return true;
    };
}

// Built on the first call and constant from then on, so the pointers FindOption returns stay
// valid. The ranges in the `expects` texts are typed out separately from the limits the functions
// check; change the two together.
const std::vector<OptionForm>& OptionForms() {
    static const std::vector<OptionForm> forms = {
        {"--headless", {}, [](ProgramOptions& o, std::string_view) { o.headless = true;
             return true; }},
        {"--help", {}, [](ProgramOptions& o, std::string_view) { o.help = true;
             return true; }},
        {"--version", {}, [](ProgramOptions& o, std::string_view) { o.version = true;
             return true; }},
        {"--scene", "a scene name", Text(&ProgramOptions::scene)},
        {"--park", "a park name", Text(&ProgramOptions::park)},
        {"--template", "a template name", Text(&ProgramOptions::templateName)},
        {"--data-dir", "a folder", Text(&ProgramOptions::dataDir)},
        {"--script", "a file", Text(&ProgramOptions::script)},
        {"--record", "a file", Text(&ProgramOptions::record)},
        {"--screenshot", "a file", Text(&ProgramOptions::screenshot)},
        {"--dump-state", "a file", Text(&ProgramOptions::dumpState)},
        {"--size", "WIDTHxHEIGHT, each 1..16384", ParseSize},
        {"--frames", "a whole number 0..100000000",
         [](ProgramOptions& o, std::string_view v) {
             // Zero is accepted and differs from an absent option: it gives a limit of 0 frames,
             // not an empty optional.
             o.frames = ParseCount(v, ProgramOptions::kMaxFrames);
             return o.frames.has_value();
         }},
        {"--seed", "a whole number 0..4294967295",
         [](ProgramOptions& o, std::string_view v) {
             const auto seed = ParseCount(v, 0xFFFFFFFFull);
             // The limit of 4294967295 makes the cast to 32 bits lossless.
             if (seed) o.seed = static_cast<std::uint32_t>(*seed);
             return seed.has_value();
         }},
        {"--lang", "a language code such as fr or pt_BR",
         [](ProgramOptions& o, std::string_view v) {
             // The conversion serves only as a check; the text is stored as it was typed.
             if (!Application::LanguageFromLocale(v)) return false;
             o.language = std::string(v);
             return true;
         }},
    };
    return forms;
}

// The match is exact, so "--size=800x600" is an unknown option; the value has to be a separate
// argument.
const OptionForm* FindOption(std::string_view name) {
    for (const OptionForm& form : OptionForms()) {
        if (form.name == name) return &form;
    }
    return nullptr;
}

ProgramOptions& Current() {
    static ProgramOptions options;
    return options;
}

} // namespace

std::optional<ProgramOptions> ProgramOptions::Parse(std::span<const std::string_view> arguments,
                                                    std::string& error) {
    ProgramOptions options;
    // An option given twice is applied twice, so for a value the last one wins.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        const OptionForm* form = FindOption(name);
        if (!form) {
            error = "unknown option '" + std::string(name) + "' (see --help)";
            return std::nullopt;
        }
        std::string_view value;
        if (!form->expects.empty()) {
            if (i + 1 >= arguments.size()) {
                error = std::string(name) + " needs " + std::string(form->expects);
                return std::nullopt;
            }
            // Steps past the value so the loop does not read it as an option. Whatever follows is
            // taken, even text starting with "--".
            value = arguments[++i];
        }
        if (!form->apply(options, value)) {
            error = std::string(name) + " needs " + std::string(form->expects) + ", got '" + std::string(value) + "'";
            return std::nullopt;
        }
    }
    return options;
}

std::string_view ProgramOptions::Usage() { return kUsage; }

const ProgramOptions& ProgramOptions::current() { return Current(); }

// Assigns into the same static object, so references obtained earlier from current() see the new
// values.
void ProgramOptions::setCurrent(ProgramOptions options) { Current() = std::move(options); }

} // namespace engine
