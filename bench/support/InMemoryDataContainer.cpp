#include "support/InMemoryDataContainer.h"

namespace bench {

std::optional<platform::Number> InMemoryDataContainer::number(const std::string& key) const {
    auto found = numbers_.find(key);
    if (found == numbers_.end()) return std::nullopt;
    return found->second;
}

bool InMemoryDataContainer::store(const std::string& key, platform::Number value) {
    numbers_.insert_or_assign(key, value);
    return true;
}

}  // namespace bench
