#include "platform/data/XmlDocument.h"

#include <pugixml.hpp>

namespace pz {

namespace {

void Copy(const pugi::xml_node& from, XmlElement& to) {
    to.name = from.name();
    to.text = from.text().as_string();
    for (const pugi::xml_node& c : from.children()) {
        if (c.type() != pugi::node_element) continue;
        to.children.emplace_back();
        Copy(c, to.children.back());
    }
}

}  // namespace

// Through pugixml, with its default reading: blank-only text dropped, the
// standard entities and character references replaced.
bool ReadXmlDocument(const std::string& text, XmlElement& root, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed || !doc.last_child()) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    root = XmlElement{};
    Copy(doc.last_child(), root);
    return true;
}

}  // namespace pz
