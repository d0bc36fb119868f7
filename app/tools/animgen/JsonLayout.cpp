/*
 * Lays out JSON by trying each value on one line first and splitting it into one member per line
 * only when it is too wide, then doing the same for each member.
 */
#include "app/tools/animgen/JsonLayout.h"

namespace animgen {

using Json = nlohmann::json;

namespace {

// nlohmann's one-line form with a space after ',' and ':'.
std::string OneLine(const Json& value) {
    if (!value.is_structured()) return value.dump();
    const bool object = value.is_object();
    std::string out(1, object ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        // Dumping the key as a JSON string adds the quotes and escapes it.
        if (object) out += Json(it.key()).dump() + ": ";
        out += OneLine(*it);
    }
    return out + (object ? '}' : ']');
}

// `value` starting at `column`, its members indented by `indent` + 2.
void Write(const Json& value, int indent, int column, int width, std::string& out) {
    const std::string line = OneLine(value);
    // Scalars and empty containers cannot be split, so they are written whole even past `width`.
    if (!value.is_structured() || value.empty() || column + static_cast<int>(line.size()) <= width) {
        out += line;
        return;
    }
    const bool object = value.is_object();
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        const std::string key = object ? Json(it.key()).dump() + ": " : "";
        out += inner + key;
        // The member starts after its key, so the key's length counts towards the width: at indent
        // 0, a value after "time" starts at column 2 + 8 = 10. Its own members are indented from
        // the line's start, not from that column.
        Write(*it, indent + 2, indent + 2 + static_cast<int>(key.size()), width, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

} // namespace

std::string LayoutJson(const Json& value, int width) {
    std::string out;
    Write(value, 0, 0, width, out);
    return out + "\n";
}

} // namespace animgen
