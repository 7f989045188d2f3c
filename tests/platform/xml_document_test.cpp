/*
 * Reads small XML strings and compares the element tree with an expected one, flattened by a
 * recursive helper into a single line of text so that a mismatch prints readably. Malformed input
 * must give a false return and a message that holds a byte position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/XmlDocument.h"

using namespace pz;

namespace {

// The element as one line: name[text](children...).
std::string Shape(const XmlElement& e) {
    std::string s = e.name + "[" + e.text + "]";
    // A leaf ends here without parentheses, so an empty x is written as x[] and a parent of it as
    // games[](x[]).
    if (e.children.empty()) return s;
    s += "(";
    for (size_t i = 0; i < e.children.size(); ++i) s += (i ? " " : "") + Shape(e.children[i]);
    return s + ")";
}

}  // namespace

// The same cases as the web host's reader in tests/web/host_test.mjs: both
// readers make the same elements of them.
TEST(XmlDocumentTest, DocumentsReadIntoTheirElements) {
    struct Case {
        const char* text;
        const char* shape;
    };
    // The cases fix what counts as text: entities are decoded, spaces inside a name are kept,
    // blanks between tags are dropped, and in the last case only the text before the first child
    // remains.
    for (const Case& c : std::vector<Case>{
             {"<games><game><name>A &amp; B &#233;</name></game></games>", "games[](game[](name[A & B \xc3\xa9]))"},
             {"<games>\n  <game> <name>  spaced  </name> </game>\n</games>", "games[](game[](name[  spaced  ]))"},
             {"<games><game><name><![CDATA[<b>bold</b>]]></name></game></games>", "games[](game[](name[<b>bold</b>]))"},
             {"<?xml version=\"1.0\"?>\n<!-- before --><games><x/></games><!-- after -->", "games[](x[])"},
             {"<a>first<b/>second</a>", "a[first](b[])"},
         }) {
        XmlElement root;
        std::string error;
        ASSERT_TRUE(ReadXmlDocument(c.text, root, error)) << c.text << ": " << error;
        EXPECT_EQ(Shape(root), c.shape) << c.text;
    }
    XmlElement root;
    std::string error;
    ASSERT_TRUE(ReadXmlDocument("<g><name>N</name><appid>7</appid></g>", root, error));
    EXPECT_EQ(root.childText("appid"), "7");
    // A missing child reads as an empty string; child() returning null is what tells it from an
    // empty element.
    EXPECT_EQ(root.childText("missing"), "");
    EXPECT_EQ(root.child("missing"), nullptr);
}

// (A browser's DOM parser refuses a little more, such as an undefined entity.)
TEST(XmlDocumentTest, WhatIsNotWellFormedIsAnErrorWithItsPlace) {
    for (const char* text : {"<games><game></games>", "", "<a><b></a></b>"}) {
        XmlElement root;
        std::string error;
        EXPECT_FALSE(ReadXmlDocument(text, root, error)) << text;
        EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
    }
}
