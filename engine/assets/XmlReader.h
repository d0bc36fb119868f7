#pragma once
// XmlReader: parses outside XML (level files) into a small read-only tree,
// refusing what a data file has no business carrying.
//
// Accepts UTF-8 with or without a byte-order mark, CR LF or LF line ends,
// comments and processing instructions (skipped). Refuses, with a message:
// malformed XML, a document type declaration (so no DTD and no entity is
// ever expanded; only the five predefined entities and numeric character
// references are read), documents above Limits::maxBytes, trees above
// Limits::maxElements elements, and elements nested deeper than
// Limits::maxDepth (the root is depth 1; copying and freeing the tree
// recurse once per level, so depth is what the stack pays for). Namespace prefixes are kept as written
// ("xsi:nil"); nothing is resolved.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlReader {
public:
    struct Element {
        std::string name;
        /// Attributes in document order: (name, value).
        std::vector<std::pair<std::string, std::string>> attributes;
        /// The element's own character data (text and CDATA children,
        /// concatenated). Blanks between child elements are dropped; blanks
        /// that are an element's whole content are kept.
        std::string text;
        std::vector<Element> children;

        /// The value of attribute `attributeName`, or null.
        const std::string* Attribute(std::string_view attributeName) const;
        /// The first child named `childName`, or null.
        const Element* Child(std::string_view childName) const;
    };

    struct Limits {
        std::size_t maxBytes = 8u << 20;
        std::size_t maxElements = 200000;
        std::size_t maxDepth = 64;
    };

    /// The document's root element, or nullopt with `error` set.
    static std::optional<Element> Parse(std::span<const std::uint8_t> bytes, std::string& error, Limits limits);
    static std::optional<Element> Parse(std::span<const std::uint8_t> bytes, std::string& error) {
        return Parse(bytes, error, Limits{});
    }
};

} // namespace engine
