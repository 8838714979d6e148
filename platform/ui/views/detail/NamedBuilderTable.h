#pragma once

#include <map>
#include <mutex>
#include <string>

namespace platform::detail {

// The builders of interface definitions, by name; process-wide, made on
// first use and never destroyed.
template <class Builder>
class NamedBuilderTable {
public:
    static NamedBuilderTable& shared() {
        static auto& table = *new NamedBuilderTable;
        return table;
    }
    void add(const std::string& name, Builder builder) {
        std::lock_guard lock(mutex_);
        builders_[name] = std::move(builder);
    }
    void remove(const std::string& name) {
        std::lock_guard lock(mutex_);
        builders_.erase(name);
    }
    bool contains(const std::string& name) const {
        std::lock_guard lock(mutex_);
        return builders_.count(name) != 0;
    }
    // A copy, so that the builder runs outside the lock: it may load other
    // controllers' interfaces.
    Builder find(const std::string& name) const {
        std::lock_guard lock(mutex_);
        auto found = builders_.find(name);
        return found == builders_.end() ? Builder{} : found->second;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Builder> builders_;
};

}  // namespace platform::detail
