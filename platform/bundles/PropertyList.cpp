/*
 * Reads the top-level dictionary of an XML property list into a flat map, pairing each key element
 * with the element after it. Arrays, data and nested dictionaries are skipped, and the plain
 * dictionary form is the scalar form with the kinds dropped.
 */
#include <OrvexSDKKit/platform/bundles/PropertyList.h>

#include <pugixml.hpp>

#include <cstring>

namespace platform {

std::optional<std::map<std::string, PropertyListScalar>> readPropertyListScalars(std::string_view xml) {
    pugi::xml_document document;
    // No DOCTYPE processing: a property list never needs one.
    auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!result) return std::nullopt;
    auto plist = document.child("plist");
    auto dict = plist ? plist.child("dict") : pugi::xml_node();
    if (!dict) return std::nullopt;

    std::map<std::string, PropertyListScalar> entries;
    for (auto node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::strcmp(node.name(), "key") != 0) continue;
        // Steps over text nodes to the next element; a last key with no value ends the reading,
        // keeping the entries so far.
        auto value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) break;
        std::string kind = value.name();
        if (kind == "string" || kind == "integer" || kind == "real" || kind == "date") {
            // A repeated key overwrites the earlier entry.
            entries[node.text().get()] = {kind, value.text().get()};
        } else if (kind == "true" || kind == "false") {
            // Booleans are empty elements, so the element's name serves as the text.
            entries[node.text().get()] = {kind, kind};
        }
        // Continues after the value, so it isn't examined as a key.
        node = value;
    }
    return entries;
}

std::optional<std::map<std::string, std::string>> readPropertyListDictionary(std::string_view xml) {
    auto scalars = readPropertyListScalars(xml);
    if (!scalars) return std::nullopt;
    std::map<std::string, std::string> entries;
    for (auto& [key, scalar] : *scalars) entries[key] = std::move(scalar.text);
    return entries;
}

}  // namespace platform
