/*
 * Scans the direct children in order by exact name; the pointer returned points into `children`,
 * so changing that vector can invalidate it.
 */
#include "platform/data/XmlDocument.h"

namespace pz {

const XmlElement* XmlElement::child(const std::string& childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::string XmlElement::childText(const std::string& childName) const {
    const XmlElement* c = child(childName);
    return c ? c->text : std::string();
}

}  // namespace pz
