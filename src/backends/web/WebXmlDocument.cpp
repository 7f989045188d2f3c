/*
 * Turns XML text into an XmlElement tree by way of the host, which returns either an error object
 * or a "root" object as JSON. ReadXmlDocument sorts out the failures first, then FromJson copies
 * the tree one element at a time, calling itself for the children.
 */
#include "platform/data/XmlDocument.h"

#include "backends/web/WebHost.h"
#include "platform/data/JsonRead.h"

namespace pz {

namespace {

// The host's answer, {"name":..,"text":..,"children":[..]} for each element.
bool FromJson(const Json& j, XmlElement& out, std::string& error) {
    // The name is required; a missing or wrongly typed text or children entry is skipped.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = "the host's XML reader gave no element";
        return false;
    }
    out.name = j["name"].get<std::string>();
    if (j.contains("text") && j["text"].is_string()) out.text = j["text"].get<std::string>();
    if (j.contains("children") && j["children"].is_array()) {
        for (const Json& c : j["children"]) {
            // The child is added first and filled in place; the recursion grows only the child's
            // own list, so the reference to back() stays valid.
            out.children.emplace_back();
            if (!FromJson(c, out.children.back(), error)) return false;
        }
    }
    return true;
}

}  // namespace

// Through the host's DOM parser (the browser's DOMParser, or @xmldom/xmldom
// under Node), which hands the tree back as JSON.
bool ReadXmlDocument(const std::string& text, XmlElement& root, std::string& error) {
    size_t len = 0;
    std::string answer = web::TakeHostBuffer(pizza_host_xml_to_json(text.data(), text.size(), &len), len);
    Json j;
    if (!ParseJson(answer, j, error) || !j.is_object()) {
        error = "the host's XML reader gave no answer";
        return false;
    }
    if (j.contains("error")) {
        error = j["error"].is_string() ? j["error"].get<std::string>() : "not well-formed";
        if (j.contains("offset") && j["offset"].is_number_unsigned())
            error += " at byte " + std::to_string(j["offset"].get<std::uint64_t>());
        return false;
    }
    if (!j.contains("root")) {
        error = "no document element found";
        return false;
    }
    // The caller's root is untouched by the failures above, but a bad element deeper down leaves
    // it partly filled.
    root = XmlElement{};
    return FromJson(j["root"], root, error);
}

}  // namespace pz
