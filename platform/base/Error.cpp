/*
 * Implements the error values and the two exception types that carry failures through throwing
 * code. Lookups in the user information depend on the exact type stored in each std::any, and an
 * entry of another type is treated as missing.
 */
#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

Error::Error(std::string domain, std::int64_t code, UserInfo userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

ErrorPtr Error::make(std::string domain, std::int64_t code, UserInfo userInfo) {
    return std::make_shared<const Error>(std::move(domain), code, std::move(userInfo));
}

ErrorPtr Error::make(std::string domain, std::int64_t code, const std::string& description) {
    return make(std::move(domain), code, UserInfo{{localizedDescriptionKey, description}});
}

std::optional<std::string> Error::stringValue(const std::string& key) const {
    auto found = userInfo_.find(key);
    if (found == userInfo_.end()) return std::nullopt;
    // The entry must hold a std::string; a const char pointer stored under the same key gives
    // nothing.
    if (auto text = std::any_cast<std::string>(&found->second)) return *text;
    return std::nullopt;
}

std::string Error::localizedDescription() const {
    if (auto text = stringValue(localizedDescriptionKey)) return *text;
    // Domain Sample with code 5 ends in (Sample error 5.).
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

ErrorPtr Error::underlyingError() const {
    auto found = userInfo_.find(underlyingErrorKey);
    if (found == userInfo_.end()) return nullptr;
    if (auto error = std::any_cast<ErrorPtr>(&found->second)) return *error;
    return nullptr;
}

// The base is initialised first, so the pointer is read for the message before it is moved; a null
// one reads as unknown error.
ErrorException::ErrorException(ErrorPtr error)
    : std::runtime_error(error ? error->localizedDescription() : std::string("unknown error")),
      error_(std::move(error)) {}

void raise(ErrorPtr error) { throw ErrorException(std::move(error)); }

Exception::Exception(std::string name, std::string reason, Error::UserInfo userInfo)
    : std::runtime_error(name + ": " + reason),
      name_(std::move(name)),
      reason_(std::move(reason)),
      userInfo_(std::move(userInfo)) {}

}  // namespace platform
