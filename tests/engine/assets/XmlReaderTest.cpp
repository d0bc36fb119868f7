/*
 * Parses XML held in strings and checks either the tree that comes back or the message given with
 * a refusal. One document covers attributes, text and children; a table then runs others under
 * small limits. A refusal shows as a root that tests false, with the reason in error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/XmlReader.h"

namespace {

// The span only points into text, so a temporary string must be parsed within the same full
// expression, as the callers here do.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// `depth` elements, each inside the one before.
std::string Nested(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "<a>";
    for (std::size_t i = 0; i < depth; ++i) text += "</a>";
    return text;
}

} // namespace

TEST(XmlReaderTest, ReadsElementsAttributesAndText) {
    std::string error;
    const auto root = engine::XmlReader::Parse(
        Bytes("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<park xsi:nil=\"true\"><!-- c --><x>1 &amp; <![CDATA[2]]></x><y /></park>"),
        error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "park");
    ASSERT_NE(root->Attribute("xsi:nil"), nullptr);
    EXPECT_EQ(*root->Attribute("xsi:nil"), "true");
    ASSERT_EQ(root->children.size(), 2u);
    // The entity and the CDATA section join into one text: "1 & " followed by "2".
    EXPECT_EQ(root->Child("x")->text, "1 & 2");
    EXPECT_EQ(root->Child("z"), nullptr);
}

// Each limit refuses the document with a message, and a document just
// inside it is read.
TEST(XmlReaderTest, LimitsRefuseWithAMessage) {
    struct Case {
        const char* name;
        std::string text;
        /// A part of the error; null: the document is read.
        const char* error;
    };
    const engine::XmlReader::Limits limits{.maxBytes = 100000, .maxElements = 1000, .maxDepth = 64};
    std::string many = "<r>";
    // With r itself this makes 1000 elements, exactly maxElements.
    for (int i = 0; i < 999; ++i) many += "<e/>";
    // Nested(14000) takes 14000 x 7 = 98000 bytes, under maxBytes, so the size limit cannot hide
    // the depth limit.
    const Case cases[] = {
        {"as deep as allowed", Nested(64), nullptr},
        {"one level deeper", Nested(65), "nested too deep"},
        {"far deeper", Nested(14000), "nested too deep"},
        {"as many elements as allowed", many + "</r>", nullptr},
        {"one element more", many + "<e/></r>", "too many elements"},
        {"too large", "<r>" + std::string(100000, ' ') + "</r>", "too large"},
        {"a document type", "<!DOCTYPE r><r/>", "document type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto root = engine::XmlReader::Parse(Bytes(c.text), error, limits);
        if (c.error) {
            EXPECT_FALSE(root);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(root) << error;
        }
    }
}
