/*
 * Builds the two ready-made lists and keeps each list as a vector of key and colour pairs.
 * setColor is the way in for the built-in lists too, so their key order is the order of insertion.
 * Lookups walk the vector from the front.
 */
#include <OrvexSDKKit/platform/graphics/ColorList.h>

#include <algorithm>

namespace platform {

std::vector<ColorListPtr> ColorList::availableColorLists() {
    auto apple = std::make_shared<ColorList>("Apple");
    const std::pair<const char*, ColorPtr> fixed[] = {
        {"Black", Color::black()},   {"Blue", Color::blue()},     {"Brown", Color::brown()},
        {"Cyan", Color::cyan()},     {"Green", Color::green()},   {"Magenta", Color::magenta()},
        {"Orange", Color::orange()}, {"Purple", Color::purple()}, {"Red", Color::red()},
        {"Yellow", Color::yellow()}, {"White", Color::white()},
    };
    for (const auto& [key, color] : fixed) apple->setColor(color, key);

    auto system = std::make_shared<ColorList>("System");
    for (const auto& color : Color::systemColors()) system->setColor(color, color->colorName());
    return {apple, system};
}

std::vector<std::string> ColorList::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

ColorPtr ColorList::colorWithKey(const std::string& key) const {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
    return found == entries_.end() ? nullptr : found->second;
}

// Searching before adding keeps each key unique and holds a replaced colour at its old position. A
// null colour is stored like any other: allKeys then lists its key, though colorWithKey returns
// null as for an unknown one.
void ColorList::setColor(ColorPtr color, const std::string& key) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != entries_.end()) {
        found->second = std::move(color);
    } else {
        entries_.emplace_back(key, std::move(color));
    }
}

}  // namespace platform
