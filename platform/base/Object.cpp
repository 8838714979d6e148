/*
 * Gives objects run-time dispatch and attached values, both held in maps under one mutex per
 * object. registerSelector() fills the table that respondsTo() and perform() consult.
 */
#include <OrvexSDKKit/platform/base/Object.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

Object::~Object() = default;

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails; free() accepts the null pointer that then
    // remains.
    std::string result = (status == 0 && name) ? name : type.name();
    std::free(name);
    return result;
}

std::string Object::className() const {
    std::string name = demangledTypeName(typeid(*this));
    // Keeps what follows the last "::", so "platform::Bundle" becomes "Bundle".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Hashes the address to agree with the default isEqual(), which compares identity; a class
// overriding one must override the other.
std::size_t Object::hash() const { return std::hash<const void*>{}(this); }

void Object::registerSelector(const Selector& selector, Handler handler) {
    std::lock_guard lock(mutex_);
    selectors_[selector] = std::move(handler);
}

bool Object::respondsTo(const Selector& selector) const {
    std::lock_guard lock(mutex_);
    return selectors_.count(selector) != 0;
}

std::any Object::perform(const Selector& selector, const Arguments& arguments) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto found = selectors_.find(selector);
        if (found == selectors_.end()) {
            throw Exception("InvalidArgumentException",
                            "unrecognized selector " + selector + " sent to an instance of " + className());
        }
        // Copied so the handler runs unlocked; it can then register selectors or perform others on
        // this object without deadlocking.
        handler = found->second;
    }
    return handler(arguments);
}

void Object::setAssociatedValue(const std::string& key, std::any value) {
    std::lock_guard lock(mutex_);
    // An empty value removes the key, which reads back the same as one never set.
    if (value.has_value()) {
        associations_[key] = std::move(value);
    } else {
        associations_.erase(key);
    }
}

std::any Object::associatedValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = associations_.find(key);
    return found == associations_.end() ? std::any{} : found->second;
}

}  // namespace platform
