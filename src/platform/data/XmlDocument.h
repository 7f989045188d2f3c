#pragma once
#include <string>
#include <vector>

namespace pz {

// An XML element as the game reads documents: its name, its own text (the
// first run of text or CDATA inside it; runs of blanks between child
// elements are no text) and its child elements. Attributes, comments and
// processing instructions are not kept: nothing the game reads has them.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;

    // The first child element called `childName`, or none.
    const XmlElement* child(const std::string& childName) const;
    // Its text, or "" when there is no such child.
    std::string childText(const std::string& childName) const;
};

// Reads a whole document into its root element. False, with the fault and
// its byte offset in `error`, when the text is not well-formed XML or has no
// root element. Each build reads through its platform's reader.
bool ReadXmlDocument(const std::string& text, XmlElement& root, std::string& error);

}  // namespace pz
