/*
 * Runs a closure and converts what it throws into an error, in two forms: the catcher returns
 * false and fills the caller's slot, and the bridge calls the catcher with its own slot and raises
 * the result.
 */
#include <OrvexSDKKit/runtime/exceptions/VXExceptionCatcher.h>

#include <exception>
#include <typeinfo>

#include <OrvexSDKKit/core/VXGenericError.h>

bool VXExceptionCatcher::catch_(const std::function<void()>& block, platform::ErrorPtr* error) {
    try {
        block();
        return true;
    } catch (const platform::ErrorException&) {
        // Handlers are tried in order, so this one stands first to keep errors out of the
        // conversions below.
        throw;
    } catch (const platform::Exception& exception) {
        platform::setError(error, platform::Error::make(exception.name(), 0, exception.userInfo()));
    } catch (const std::exception& exception) {
        // typeid on the caught reference names the type actually thrown, not std::exception.
        platform::setError(error, platform::Error::make(platform::demangledTypeName(typeid(exception)), 0,
                                                        platform::Error::UserInfo{}));
    }
    return false;
}

void VXExceptionBridge::catch_(const std::function<void()>& closure) {
    platform::ErrorPtr error;
    if (VXExceptionCatcher::catch_(closure, &error)) return;
    VXGenericError::raiseHostFailure(error);
}
