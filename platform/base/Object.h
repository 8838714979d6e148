#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

// The name of a message that can be sent to an object at run time
// (target/action, "responds to" checks, the responder chain).
using Selector = std::string;
using Arguments = std::vector<std::any>;

// Root of every platform and framework object that takes part in dynamic
// dispatch. Objects are always held through std::shared_ptr.
class ORVEXSDKKIT_EXPORT Object : public std::enable_shared_from_this<Object> {
public:
    using Handler = std::function<std::any(const Arguments&)>;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Called once by create<T>() after construction, so that overrides of a
    // subclass take part in set-up as they would on the original platform.
    virtual void setUp() {}

    virtual std::string className() const;
    virtual bool isEqual(const Object& other) const { return this == &other; }
    virtual std::size_t hash() const;

    // Selector table: register a handler, ask whether one exists, send it.
    void registerSelector(const Selector& selector, Handler handler);
    bool respondsTo(const Selector& selector) const;
    // Raises platform::Exception ("InvalidArgumentException") for a selector
    // nobody registered, as the platform does for an unrecognised message.
    std::any perform(const Selector& selector, const Arguments& arguments = {});

    // Values attached to an object by code that does not own its class.
    void setAssociatedValue(const std::string& key, std::any value);
    std::any associatedValue(const std::string& key) const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<Selector, Handler> selectors_;
    std::unordered_map<std::string, std::any> associations_;
};

using ObjectPtr = std::shared_ptr<Object>;

// The pass that only create() hands out. A class whose set-up must run
// after construction (it reaches shared_from_this or its subclasses'
// overrides) takes one as the first parameter of each of its constructors,
// so that an object of it, or of a subclass, is made only by create() and
// never misses its set-up; a subclass takes the key and passes it on
// (`using Base::Base;` does both).
class ORVEXSDKKIT_EXPORT CreationKey {
    CreationKey() = default;
    template <class T, class... Args>
    friend ORVEXSDKKIT_EXPORT std::shared_ptr<T> create(Args&&... args);
};

// Two-step creation: construct, then let the object's setUp() run.
template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args) {
    std::shared_ptr<T> object;
    if constexpr (std::is_constructible_v<T, CreationKey, Args&&...>) {
        object = std::make_shared<T>(CreationKey{}, std::forward<Args>(args)...);
    } else {
        object = std::make_shared<T>(std::forward<Args>(args)...);
    }
    object->setUp();
    return object;
}

// The argument of a message at the index as an object of class T (senders
// travel as Object pointers); none when absent or of another class.
template <class T>
std::shared_ptr<T> objectArgument(const Arguments& arguments, std::size_t index = 0) {
    if (index >= arguments.size()) return nullptr;
    if (auto object = std::any_cast<std::shared_ptr<Object>>(&arguments[index]))
        return std::dynamic_pointer_cast<T>(*object);
    if (auto typed = std::any_cast<std::shared_ptr<T>>(&arguments[index])) return *typed;
    return nullptr;
}

// Readable name of a C++ type, used for class names and exception names.
ORVEXSDKKIT_EXPORT std::string demangledTypeName(const std::type_info& type);

}  // namespace platform
