/*
 * Turns script text into ScriptCommand values and back. Parse cuts the text into lines, looks the
 * first word up in kCommands and lets that entry's parser fill the command through a LineParser; a
 * word outside the table may still be a registered verb. LineParser keeps its first error, so the
 * parsers read their operands straight through and Parse tests once per line. Verbs have to be set
 * in ScriptVerbs before Parse runs, or their lines are refused as unknown. Format uses the same
 * tables in reverse.
 */
#include "engine/app/AutomationScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "engine/app/ScriptVerbs.h"
#include "engine/core/FloatText.h"

namespace engine {
namespace {

// Carriage return counts as blank, so lines ending in CR LF parse like lines ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

using text::FormatFloat;
using text::ParseFloat;

// Counts source bytes, not shown characters: an escaped byte takes four, so 80 bytes can fill 320
// characters before the dots.
constexpr std::size_t kShownBytes = 80;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text from the script as a message shows it: the first kShownBytes bytes,
// bytes other than printable ASCII escaped (\xNN).
std::string Shown(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text.substr(0, kShownBytes)) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // kHex out of range without this cast. 0xC3 splits into 12 and 3 and is shown as \xC3.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    if (text.size() > kShownBytes) out += "...";
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct PhaseWord {
    std::string_view word;
    ScriptPhase phase;
};

constexpr std::array<PhaseWord, 5> kPhaseWords = {{
    {"down", ScriptPhase::Down},
    {"move", ScriptPhase::Move},
    {"up", ScriptPhase::Up},
    {"cancel", ScriptPhase::Cancel},
    {"press", ScriptPhase::Press},
}};

std::string_view PhaseName(ScriptPhase phase) {
    for (const PhaseWord& p : kPhaseWords) {
        if (p.phase == phase) return p.word;
    }
    return {};
}

// Reads one line's words left to right. The first problem is kept and every
// later read returns a default, so a command parser reads straight through
// and checks failed() once.
class LineParser {
public:
    explicit LineParser(std::string_view rest) : rest_(rest) {}

    // An empty error_ means no failure, so a message given to Fail must not be empty.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    // Takes the characters up to the next blank and advances past them. At the end of the line it
    // returns an empty word and records what was expected, such as 'missing N'.
    std::string_view Word(std::string_view what) {
        rest_ = Trim(rest_);
        std::size_t end = 0;
        while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        if (word.empty()) Fail("missing " + std::string(what));
        return word;
    }
    bool AtEnd() const { return Trim(rest_).empty(); }

    float Number(std::string_view what) {
        const std::string_view word = Word(what);
        if (failed()) return 0.0f;
        const std::optional<float> value = ParseFloat(word);
        if (!value) Fail(std::string(what) + " must be a number, got '" + Shown(word) + "'");
        return value.value_or(0.0f);
    }

    std::int64_t Whole(std::string_view what, std::int64_t min, std::int64_t max) {
        const std::string_view word = Word(what);
        if (failed()) return 0;
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // Three refusals share one message: no number or one beyond 64 bits (ec), trailing
        // characters as in '12x' or '1.5' (end), and a value outside min..max. from_chars takes no
        // leading plus sign, so '+5' is refused too.
        if (ec != std::errc() || end != word.data() + word.size() || value < min || value > max) {
            Fail(std::string(what) + " must be a whole number " + std::to_string(min) + ".." + std::to_string(max) +
                 ", got '" + Shown(word) + "'");
        }
        return value;
    }

    ScriptPhase Phase(std::initializer_list<ScriptPhase> allowed) {
        std::string choices;
        for (ScriptPhase p : allowed) choices += (choices.empty() ? "" : "|") + std::string(PhaseName(p));
        const std::string_view word = Word(choices);
        if (failed()) return ScriptPhase::Down;
        for (ScriptPhase p : allowed) {
            if (PhaseName(p) == word) return p;
        }
        Fail("expected " + choices + ", got '" + Shown(word) + "'");
        return ScriptPhase::Down;
    }

    std::string Rest(std::string_view what) {
        const std::string_view rest = Trim(rest_);
        // Empties the line so that End finds nothing left. Blanks inside the text stay, those
        // around it go.
        rest_ = {};
        if (rest.empty()) Fail("missing " + std::string(what));
        return std::string(rest);
    }

    void End() {
        // Catches operands that a command does not take: 'mouse move 5 5 0' fails here with the
        // button left over.
        if (!failed() && !AtEnd()) Fail("unexpected '" + Shown(Trim(rest_)) + "' at the end");
    }

private:
    std::string_view rest_;
    std::string error_;
};

// Bounds a finger id on both sides. Negating the largest value cannot overflow, as negating the
// smallest would.
constexpr std::int64_t kAnyFinger = std::numeric_limits<std::int64_t>::max();

ScreenPoint Point(LineParser& p, std::string_view x, std::string_view y) {
    const float px = p.Number(x);
    const float py = p.Number(y);
    return {px, py};
}

void OptionalFinger(LineParser& p, ScriptCommand& c) {
    if (!p.AtEnd()) c.finger = p.Whole("FINGER", -kAnyFinger, kAnyFinger);
}

void ParseWait(LineParser& p, ScriptCommand& c) {
    c.count = static_cast<int>(p.Whole("N", 0, AutomationScript::kMaxWaitFrames));
}

void ParseTouch(LineParser& p, ScriptCommand& c) {
    c.phase = p.Phase({ScriptPhase::Down, ScriptPhase::Move, ScriptPhase::Up, ScriptPhase::Cancel});
    // Parse sets the type before calling this. It only decides whether messages call the second
    // operand Y or Z; both land in at.y.
    c.at = c.type == ScriptCommandType::TouchWorld ? Point(p, "X", "Z") : Point(p, "X", "Y");
    OptionalFinger(p, c);
}

void ParseTap(LineParser& p, ScriptCommand& c) {
    c.at = Point(p, "X", "Y");
    c.count = p.AtEnd() ? AutomationScript::kTapFrames
                        : static_cast<int>(p.Whole("FRAMES", 1, AutomationScript::kMaxWaitFrames));
}

void ParseDrag(LineParser& p, ScriptCommand& c) {
    c.at = Point(p, "X1", "Y1");
    c.to = Point(p, "X2", "Y2");
    c.count = static_cast<int>(p.Whole("N", 1, AutomationScript::kMaxWaitFrames));
}

void ParseMouse(LineParser& p, ScriptCommand& c) {
    c.phase = p.Phase({ScriptPhase::Down, ScriptPhase::Up, ScriptPhase::Move});
    c.at = Point(p, "X", "Y");
    if (c.phase != ScriptPhase::Move) c.button = static_cast<int>(p.Whole("BUTTON", 0, 2));
}

void ParseWheel(LineParser& p, ScriptCommand& c) { c.at = Point(p, "DX", "DY"); }

void ParseKey(LineParser& p, ScriptCommand& c) {
    c.phase = p.Phase({ScriptPhase::Down, ScriptPhase::Up, ScriptPhase::Press});
    const std::string name = p.Rest("NAME");
    if (p.failed()) return;
    const std::optional<KeyCode> key = KeyFromName(name);
    if (!key) p.Fail("unknown key '" + Shown(name) + "'");
    else c.key = *key;
}

void ParseObjectName(LineParser& p, ScriptCommand& c) { c.text = p.Rest("OBJECT-NAME"); }
void ParseFile(LineParser& p, ScriptCommand& c) { c.text = p.Rest("FILE"); }
// Lets commands without operands share the table. Parse's call to End then refuses trailing text.
void ParseNothing(LineParser&, ScriptCommand&) {}

struct CommandForm {
    std::string_view word;
    ScriptCommandType type;
    void (*parse)(LineParser&, ScriptCommand&);
};

// The array size has to match the rows: with too few, the remaining entries would hold an empty
// word and a null parser; too many do not compile.
constexpr std::array<CommandForm, 14> kCommands = {{
    {"wait", ScriptCommandType::Wait, ParseWait},
    {"touch", ScriptCommandType::Touch, ParseTouch},
    {"tap", ScriptCommandType::Tap, ParseTap},
    {"drag", ScriptCommandType::Drag, ParseDrag},
    {"touch-world", ScriptCommandType::TouchWorld, ParseTouch},
    {"mouse", ScriptCommandType::Mouse, ParseMouse},
    {"wheel", ScriptCommandType::Wheel, ParseWheel},
    {"key", ScriptCommandType::Key, ParseKey},
    {"click", ScriptCommandType::Click, ParseObjectName},
    {"screenshot", ScriptCommandType::Screenshot, ParseFile},
    {"dump", ScriptCommandType::Dump, ParseFile},
    {"log", ScriptCommandType::Log, ParseFile},
    {"quit", ScriptCommandType::Quit, ParseNothing},
    {"background", ScriptCommandType::Background, ParseNothing},
}};

const CommandForm* FindCommand(std::string_view word) {
    for (const CommandForm& form : kCommands) {
        if (form.word == word) return &form;
    }
    return nullptr;
}

// Verb has no row, so it gets the first entry; Format then ignores that word and returns the
// command's own text.
const CommandForm& SpecOf(ScriptCommandType type) {
    for (const CommandForm& form : kCommands) {
        if (form.type == type) return form;
    }
    return kCommands[0];
}

std::string Pair(ScreenPoint p) { return FormatFloat(p.x) + " " + FormatFloat(p.y); }

} // namespace

AutomationScript::Result AutomationScript::Parse(std::string_view text) {
    Result result;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    // The second test lets an empty text through once, as a blank first line. A final newline adds
    // no extra line, since nothing is left after it.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        const std::string_view whole = text.substr(0, newline);
        const std::string_view line = Trim(whole);
        // Advanced before the continue below, so a skipped line is not read again.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Measured untrimmed, without the newline but with a carriage return if there is one; 1000
        // bytes pass, 1001 do not.
        if (whole.size() > kMaxLineBytes) {
            // Commands from earlier lines stay in the result, so a caller has to test ok() before
            // using them.
            result.errorLine = lineNumber;
            result.error = "line longer than " + std::to_string(kMaxLineBytes) + " bytes: '" + Shown(line) + "'";
            return result;
        }
        if (line.empty() || line.front() == '#') continue;

        LineParser parser(line);
        const std::string_view word = parser.Word("command");
        const CommandForm* form = FindCommand(word);
        // Table words win over a verb of the same name, because verbs are consulted only when the
        // table has no match.
        if (!form && !ScriptVerbs::Find(word)) {
            result.errorLine = lineNumber;
            result.error = "unknown command '" + Shown(word) + "'";
            return result;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (form) {
            command.type = form->type;
            form->parse(parser, command);
        } else {
            // The text is the line as written (word, then any argument), so it formats back unchanged.
            command.type = ScriptCommandType::Verb;
            command.text = std::string(word);
            // A verb that takes no argument leaves trailing text for End to refuse; one that takes
            // an argument fails when nothing follows the word.
            if (ScriptVerbs::Find(word)->takesArgument()) command.text += " " + parser.Rest("argument");
        }
        parser.End();
        if (parser.failed()) {
            result.errorLine = lineNumber;
            result.error = std::string(word) + ": " + parser.error();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

// Optional operands are written out even when the script left them to their defaults: 'tap 5 5'
// comes back with its count of 6 at the end.
std::string AutomationScript::Format(const ScriptCommand& c) {
    std::string line(SpecOf(c.type).word);
    const std::string phase(PhaseName(c.phase));
    switch (c.type) {
    case ScriptCommandType::Wait: return line + " " + std::to_string(c.count);
    case ScriptCommandType::Touch:
    case ScriptCommandType::TouchWorld: return line + " " + phase + " " + Pair(c.at) + " " + std::to_string(c.finger);
    case ScriptCommandType::Tap: return line + " " + Pair(c.at) + " " + std::to_string(c.count);
    case ScriptCommandType::Drag: return line + " " + Pair(c.at) + " " + Pair(c.to) + " " + std::to_string(c.count);
    case ScriptCommandType::Mouse:
        line += " " + phase + " " + Pair(c.at);
        return c.phase == ScriptPhase::Move ? line : line + " " + std::to_string(c.button);
    case ScriptCommandType::Wheel: return line + " " + Pair(c.at);
    case ScriptCommandType::Key: return line + " " + phase + " " + std::string(KeyName(c.key));
    case ScriptCommandType::Click:
    case ScriptCommandType::Screenshot:
    case ScriptCommandType::Dump:
    case ScriptCommandType::Log: return line + " " + c.text;
    case ScriptCommandType::Quit:
    case ScriptCommandType::Background: return line;
    case ScriptCommandType::Verb: return c.text;
    }
    return line;
}

} // namespace engine
