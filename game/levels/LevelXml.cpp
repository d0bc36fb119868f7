/*
 * Turns a park level into XML text and back. Writing walks the level from the root through its
 * tiles to their objects, appending to one string through a small indenting writer. Reading first
 * parses the bytes into an element tree, then a reader object walks that tree with one method per
 * level of nesting. A bad value doesn't stop the walk: it leaves a message in the reader, and the
 * finished level is thrown away if a message is there. The element names and kind words are
 * spelled out separately on the two sides, so a change to one needs the same change to the other.
 */
#include "game/levels/LevelXml.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/assets/XmlReader.h"
#include "engine/core/FloatText.h"

namespace Marrowick::Wildmere {

namespace {
using Element = engine::XmlReader::Element;
using SavedDatasAll = SaveLoad::SavedDatasAll;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kXsd = "http://www.w3.org/2001/XMLSchema";

// The word saved for a kind; LevelReader::Kind must accept the same spellings. A value outside the
// three cases is saved as "Decoration".
const char* KindName(EGridElementType kind) {
    switch (kind) {
    case EGridElementType::Structure: return "Structure";
    case EGridElementType::Decoration: return "Decoration";
    case EGridElementType::Vehicule: return "Vehicule";
    }
    return "Decoration";
}

/// Writes one element per line, two spaces a level. Saving is on the way
/// out of edit mode, so this appends whole runs (indentation, tags, values)
/// rather than characters.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void Open(std::string_view name) {
        Line();
        Tag("<", name, ">");
        ++depth_;
    }
    void Close(std::string_view name) {
        // The depth drops before the line starts, so the end tag lines up with its start tag
        // instead of with the children.
        --depth_;
        Line();
        Tag("</", name, ">");
    }
    // `attributes` is copied as it stands, so it must bring its own leading space and quotes.
    void Empty(std::string_view name, std::string_view attributes = {}) {
        Line();
        Tag("<", name, attributes);
        out_ += " />";
    }
    void Value(std::string_view name, std::string_view text) {
        Line();
        Tag("<", name, ">");
        Escape(text);
        Tag("</", name, ">");
    }
    void Value(std::string_view name, int value) {
        // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion can't run
        // out of room. to_chars adds no terminating zero, hence the length taken from `end`.
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        Number(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    void Value(std::string_view name, float value) { Number(name, engine::text::FormatFloat(value)); }
private:
    /// A value that needs no escaping.
    void Number(std::string_view name, std::string_view digits) {
        Line();
        Tag("<", name, ">");
        out_ += digits;
        Tag("</", name, ">");
    }
    void Tag(std::string_view open, std::string_view name, std::string_view close) {
        out_ += open;
        out_ += name;
        out_ += close;
    }
    // Starts a new line before an element rather than after it, so the text ends without a line
    // feed. At depth 2 the width is 1 + 2 * 2 = 5: the line feed and four spaces. Depths beyond
    // the prepared run take the slower branch with the same result.
    void Line() {
        // A line end and the indentation of every level a level file has.
        static constexpr std::string_view kIndent = "\n                                ";
        const auto width = static_cast<std::size_t>(1 + 2 * depth_);
        if (width <= kIndent.size()) {
            out_ += kIndent.substr(0, width);
        } else {
            out_ += '\n';
            out_.append(width - 1, ' ');
        }
    }
    // Copies the stretch before each special character in one go, then its replacement: "a&b"
    // appends "a", "&amp;", then "b". Quotes stay as they are, which is valid in element text but
    // would not be in an attribute value.
    void Escape(std::string_view text) {
        while (!text.empty()) {
            const std::size_t special = text.find_first_of("&<>\r");
            out_ += text.substr(0, special);
            if (special == std::string_view::npos) return;
            switch (text[special]) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            // A reader turns a raw CR into a line feed.
            default: out_ += "&#xD;"; break;
            }
            text.remove_prefix(special + 1);
        }
    }
    std::string& out_;
    int depth_ = 0;
};

void WriteTile(Writer& w, const SaveLoad::SavedDatas& tile) {
    w.Open("SavedDatas");
    w.Open("tileID");
    w.Value("x", tile.tileID.x);
    w.Value("y", tile.tileID.y);
    w.Close("tileID");
    // An empty list becomes a single empty element, which Tile reads back as an empty list.
    if (tile.objs.empty()) {
        w.Empty("objs");
    } else {
        w.Open("objs");
        for (const SaveLoad::ObjectSaved& o : tile.objs) {
            w.Open("ObjectSaved");
            w.Value("elementType", std::string_view(KindName(o.elementType)));
            w.Open("squareID");
            w.Value("x", o.squareID.x);
            w.Value("y", o.squareID.y);
            w.Close("squareID");
            w.Value("orientation", o.orientation);
            w.Value("prefabName", std::string_view(o.prefabName));
            w.Value("othDatas", o.othDatas);
            w.Close("ObjectSaved");
        }
        w.Close("objs");
    }
    if (tile.textureID.empty()) {
        w.Empty("textureID");
    } else {
        w.Open("textureID");
        for (const int id : tile.textureID) w.Value("int", id);
        w.Close("textureID");
    }
    w.Close("SavedDatas");
}

// --- Reading: the first refusal is kept in `error`; later values are read
// on but the document is dropped.

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// An element marked as null, the form Write gives a missing tile. The attribute is looked up by
// its literal prefix.
bool IsNil(const Element& e) {
    const std::string* nil = e.Attribute("xsi:nil");
    return nil && Trimmed(*nil) == "true";
}

// Serves one document: neither the error nor the object count is ever reset. Elements may come in
// any order, unknown names are skipped, and a missing element leaves the field at its default.
class LevelReader {
public:
    std::string error;

    SavedDatasAll Level(const Element& root) {
        SavedDatasAll level;
        if (root.name != "SavedDatasAll") {
            Fail("the root is <" + root.name + ">, not <SavedDatasAll>");
            return level;
        }
        for (const Element& c : root.children) {
            if (c.name == "isNight") {
                level.isNight = Bool(c);
            } else if (c.name == "datas" && !IsNil(c)) {
                for (const Element& entry : c.children) {
                    if (entry.name != "SavedDatas") continue;
                    if (IsNil(entry)) {
                        // A null tile keeps its place in the list as an empty optional, so the
                        // tiles after it don't shift and Write puts the null back.
                        level.datas.emplace_back();
                    } else {
                        level.datas.emplace_back(Tile(entry));
                    }
                }
            }
        }
        return level;
    }

private:
    void Fail(std::string message) {
        // Later messages are dropped, so the caller hears of the first problem in document order.
        if (error.empty()) error = std::move(message);
    }

    int Int(const Element& e) {
        const std::string_view text = Trimmed(e.text);
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it can't use, so "12a" gives 12 with `end` on
        // the "a" and is refused by the second test. An overflowing number fails through `ec`.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            Fail("<" + e.name + "> is not a whole number: \"" + std::string(text) + "\"");
        }
        return value;
    }

    float Float(const Element& e) {
        std::string_view text = Trimmed(e.text);
        // The sign is dropped before parsing, while the message below quotes the text with it.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        const std::optional<float> value = engine::text::ParseFloat(text);
        if (!value) {
            Fail("<" + e.name + "> is not a number: \"" + std::string(Trimmed(e.text)) + "\"");
            return 0;
        }
        return *value;
    }

    bool Bool(const Element& e) {
        const std::string_view text = Trimmed(e.text);
        if (text == "true" || text == "1") return true;
        if (text != "false" && text != "0") Fail("<" + e.name + "> is not true or false: \"" + std::string(text) + "\"");
        return false;
    }

    EGridElementType Kind(const Element& e) {
        const std::string_view text = Trimmed(e.text);
        if (text == "Structure") return EGridElementType::Structure;
        if (text == "Vehicule") return EGridElementType::Vehicule;
        if (text != "Decoration") Fail("unknown elementType \"" + std::string(text) + "\"");
        return EGridElementType::Decoration;
    }

    void Pair(const Element& e, float& x, float& y) {
        if (const Element* c = e.Child("x")) x = Float(*c);
        if (const Element* c = e.Child("y")) y = Float(*c);
    }

    SaveLoad::ObjectSaved Object(const Element& e) {
        SaveLoad::ObjectSaved o;
        for (const Element& c : e.children) {
            if (c.name == "elementType") {
                o.elementType = Kind(c);
            } else if (c.name == "squareID") {
                Pair(c, o.squareID.x, o.squareID.y);
            } else if (c.name == "orientation") {
                o.orientation = Int(c);
            } else if (c.name == "prefabName") {
                // Not trimmed, unlike the other values: templates are found by exact name, so
                // spaces count.
                o.prefabName = c.text;
            } else if (c.name == "othDatas") {
                o.othDatas = Int(c);
            }
        }
        return o;
    }

    SaveLoad::SavedDatas Tile(const Element& e) {
        SaveLoad::SavedDatas tile;
        for (const Element& c : e.children) {
            if (c.name == "tileID") {
                if (const Element* x = c.Child("x")) tile.tileID.x = Int(*x);
                if (const Element* y = c.Child("y")) tile.tileID.y = Int(*y);
            } else if (c.name == "objs" && !IsNil(c)) {
                Objects(c, tile.objs);
            } else if (c.name == "textureID" && !IsNil(c)) {
                for (const Element& id : c.children) {
                    if (id.name == "int") tile.textureID.push_back(Int(id));
                }
            }
        }
        return tile;
    }

    void Objects(const Element& list, std::vector<SaveLoad::ObjectSaved>& out) {
        for (const Element& o : list.children) {
            if (o.name != "ObjectSaved" || IsNil(o)) continue;
            // The count runs over the whole document, not per tile, and rises before the object is
            // read. Exactly kMaxObjects objects pass; the next one is refused without being
            // stored.
            if (++objects_ > LevelXml::kMaxObjects) {
                Fail("more than " + std::to_string(LevelXml::kMaxObjects) + " objects");
                return;
            }
            out.push_back(Object(o));
        }
    }

    std::size_t objects_ = 0;
};
} // namespace

std::string LevelXml::Write(const SavedDatasAll& level) {
    // Room for the usual sizes (about 340 bytes a tile, 330 an object), so
    // the text is not moved while it grows.
    std::size_t objects = 0;
    // Null tiles hold no objects, but they still count in the size estimate below.
    for (const auto& entry : level.datas) objects += entry ? entry->objs.size() : 0;
    std::string out;
    // An estimate, not a limit: 100 tiles with 200 objects reserve 1024 + 36000 + 72000 = 109024
    // bytes, and a longer text just grows the string.
    out.reserve(1024 + 360 * level.datas.size() + 360 * objects);
    out += kBom;
    out += R"(<?xml version="1.0" encoding="utf-8"?>)";
    Writer w(out);
    // The namespace declarations travel inside the name given to Open, so the matching Close gets
    // the bare name, as an end tag can't carry attributes. The xsi prefix must be declared here
    // for the xsi:nil marks below.
    w.Open(std::string("SavedDatasAll xmlns:xsi=\"") + std::string(kXsi) + "\" xmlns:xsd=\"" + std::string(kXsd) + "\"");
    if (level.datas.empty()) {
        w.Empty("datas");
    } else {
        w.Open("datas");
        for (const auto& entry : level.datas) {
            if (entry) {
                WriteTile(w, *entry);
            } else {
                w.Empty("SavedDatas", " xsi:nil=\"true\"");
            }
        }
        w.Close("datas");
    }
    w.Value("isNight", std::string_view(level.isNight ? "true" : "false"));
    w.Close("SavedDatasAll");
    return out;
}

// Returns a level only when the whole document was accepted. Broken XML reports the parser's
// message through `error`; well-formed XML with a bad value reports the reader's first one.
std::optional<SavedDatasAll> LevelXml::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::optional<Element> root = engine::XmlReader::Parse(bytes, error);
    if (!root) return std::nullopt;
    LevelReader reader;
    SavedDatasAll level = reader.Level(*root);
    if (!reader.error.empty()) {
        error = std::move(reader.error);
        return std::nullopt;
    }
    return level;
}

} // namespace Marrowick::Wildmere
