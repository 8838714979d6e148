#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// An error as the host sees it: a domain, a code and user information. Held by
// shared pointer so that an error the host returned can be passed back as the
// very same object.
class ORVEXSDKKIT_EXPORT Error {
public:
    using UserInfo = std::map<std::string, std::any>;

    static constexpr const char* localizedDescriptionKey = "NSLocalizedDescription";
    static constexpr const char* underlyingErrorKey = "NSUnderlyingError";

    Error(std::string domain, std::int64_t code, UserInfo userInfo = {});

    static ErrorPtr make(std::string domain, std::int64_t code, UserInfo userInfo = {});
    // The usual shape: a description and nothing else.
    static ErrorPtr make(std::string domain, std::int64_t code, const std::string& description);

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const UserInfo& userInfo() const { return userInfo_; }

    // The description entry when there is one, else a generic text naming the
    // domain and code.
    std::string localizedDescription() const;
    ErrorPtr underlyingError() const;
    std::optional<std::string> stringValue(const std::string& key) const;

private:
    std::string domain_;
    std::int64_t code_;
    UserInfo userInfo_;
};

// The exception that carries an error through raising code.
class ORVEXSDKKIT_EXPORT ErrorException : public std::runtime_error {
public:
    explicit ErrorException(ErrorPtr error);
    const ErrorPtr& error() const { return error_; }

private:
    ErrorPtr error_;
};

[[noreturn]] ORVEXSDKKIT_EXPORT void raise(ErrorPtr error);

// Stand-in for the platform's own exception objects (a name, a reason and user
// information), as opposed to errors.
class ORVEXSDKKIT_EXPORT Exception : public std::runtime_error {
public:
    Exception(std::string name, std::string reason, Error::UserInfo userInfo = {});
    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }
    const Error::UserInfo& userInfo() const { return userInfo_; }

private:
    std::string name_;
    std::string reason_;
    Error::UserInfo userInfo_;
};

// Host contracts report failures through an out-parameter; a null pointer
// means the caller is not interested.
inline void setError(ErrorPtr* out, ErrorPtr error) {
    if (out) *out = std::move(error);
}

}  // namespace platform
