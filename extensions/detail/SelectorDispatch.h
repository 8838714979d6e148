#pragma once

#include <any>
#include <utility>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace extensions::detail {

// An extension member that the design sends by selector: an object that
// registered its own handler for the selector (a host subclass overriding
// the member) answers; every other object gets the extension's own form.
template <class Result, class Fallback>
Result sendOrFallback(platform::Object& receiver, const platform::Selector& selector,
                      const platform::Arguments& arguments, Fallback&& fallback) {
    if (!receiver.respondsTo(selector)) return std::forward<Fallback>(fallback)();
    std::any answer = receiver.perform(selector, arguments);
    if constexpr (std::is_void_v<Result>) {
        return;
    } else {
        if (auto* value = std::any_cast<Result>(&answer)) return *value;
        throw platform::Exception("InvalidArgumentException",
                                  selector + " of " + receiver.className() + " answered a value of the wrong type");
    }
}

}  // namespace extensions::detail
