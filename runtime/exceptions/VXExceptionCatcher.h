#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>

// Runs a block and turns an exception it raises into an ordinary error, for
// callers that report failures through an error out-parameter.
//
// Caught: platform exceptions and every other C++ exception (std::exception
// and its subclasses). The error's domain is the exception's name (for a C++
// exception, its type's qualified name such as "std::out_of_range"), its code
// is 0 and its user information is the exception's own; the reason is not
// copied. Not caught: errors raised by framework code (they are errors
// already) and throws of anything that is not an exception object; they pass
// on unchanged.
class ORVEXSDKKIT_EXPORT VXExceptionCatcher : public platform::Object {
public:
    // True when the block finished; the error slot is then left as it was.
    // False when it raised, with the error in the slot when one is given.
    static bool catch_(const std::function<void()>& block, platform::ErrorPtr* error);
};

// The catcher for code that raises errors: returns when the closure finished,
// raises the converted error otherwise.
class ORVEXSDKKIT_EXPORT VXExceptionBridge {
public:
    static void catch_(const std::function<void()>& closure);
};
