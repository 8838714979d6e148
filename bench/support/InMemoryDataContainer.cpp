/*
 * Keeps Booleans, integers and doubles together as numbers in one map, with each typed reader
 * going through number and each typed setter through store. A key therefore has one value whatever
 * type wrote it: after setDouble on a key, int32NumberForKey answers that same stored number. A
 * key never written reads as nullopt, and the error argument is left untouched.
 */
#include "support/InMemoryDataContainer.h"

namespace bench {

std::optional<platform::Number> InMemoryDataContainer::number(const std::string& key) const {
    auto found = numbers_.find(key);
    if (found == numbers_.end()) return std::nullopt;
    return found->second;
}

// Replaces what the key held; a plain insert would keep the old value.
bool InMemoryDataContainer::store(const std::string& key, platform::Number value) {
    numbers_.insert_or_assign(key, value);
    return true;
}

std::optional<platform::Number> InMemoryDataContainer::boolNumberForKey(const std::string& key, platform::ErrorPtr*) {
    return number(key);
}
bool InMemoryDataContainer::setBool(bool value, const std::string& key, platform::ErrorPtr*) {
    return store(key, value);
}
std::optional<platform::Number> InMemoryDataContainer::int32NumberForKey(const std::string& key, platform::ErrorPtr*) {
    return number(key);
}
bool InMemoryDataContainer::setInt32(std::int32_t value, const std::string& key, platform::ErrorPtr*) {
    return store(key, value);
}
std::optional<platform::Number> InMemoryDataContainer::int64NumberForKey(const std::string& key, platform::ErrorPtr*) {
    return number(key);
}
bool InMemoryDataContainer::setInt64(std::int64_t value, const std::string& key, platform::ErrorPtr*) {
    return store(key, value);
}
std::optional<platform::Number> InMemoryDataContainer::doubleNumberForKey(const std::string& key, platform::ErrorPtr*) {
    return number(key);
}
bool InMemoryDataContainer::setDouble(double value, const std::string& key, platform::ErrorPtr*) {
    return store(key, value);
}

}  // namespace bench
