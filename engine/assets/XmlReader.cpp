#include "engine/assets/XmlReader.h"

#include <pugixml.hpp>

namespace engine {

namespace {
/// What stopped a copy.
enum class Overflow { None, Elements, Depth };

/// Copies `node` into `out`, with `depthLeft` levels (this one included)
/// allowed below it; stops once more than `budget` elements were copied or
/// the nesting goes deeper.
Overflow Copy(const pugi::xml_node& node, XmlReader::Element& out, std::size_t& budget, std::size_t depthLeft) {
    if (budget == 0) return Overflow::Elements;
    if (depthLeft == 0) return Overflow::Depth;
    --budget;
    out.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : node.children()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            out.text += child.value();
        } else if (type == pugi::node_element) {
            out.children.emplace_back();
            const Overflow overflow = Copy(child, out.children.back(), budget, depthLeft - 1);
            if (overflow != Overflow::None) return overflow;
        }
    }
    return Overflow::None;
}
} // namespace

// Null means the attribute is absent; one that is present but empty gives a pointer to an empty
// string.
const std::string* XmlReader::Element::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return &value;
    }
    return nullptr;
}

// Looks at direct children only and returns the first in document order.
const XmlReader::Element* XmlReader::Element::Child(std::string_view childName) const {
    for (const Element& child : children) {
        if (child.name == childName) return &child;
    }
    return nullptr;
}

std::optional<XmlReader::Element> XmlReader::Parse(std::span<const std::uint8_t> bytes, std::string& error,
                                                   Limits limits) {
    if (bytes.size() > limits.maxBytes) {
        error = "document too large (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    pugi::xml_document document;
    // parse_doctype keeps a declaration as a node so it can be refused; with
    // it off pugixml would skip it silently. parse_ws_pcdata_single keeps
    // text of blanks alone in its element (a value of spaces) and still drops
    // the indentation between elements.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!result) {
        error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return std::nullopt;
    }
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype) {
            error = "document type declarations are not allowed";
            return std::nullopt;
        }
        if (node.type() == pugi::node_element) root = node;
    }
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    Element out;
    std::size_t budget = limits.maxElements;
    switch (Copy(root, out, budget, limits.maxDepth)) {
    case Overflow::None: return out;
    case Overflow::Elements: error = "too many elements (more than " + std::to_string(limits.maxElements) + ")"; break;
    case Overflow::Depth: error = "elements nested too deep (more than " + std::to_string(limits.maxDepth) + " levels)"; break;
    }
    return std::nullopt;
}

} // namespace engine
