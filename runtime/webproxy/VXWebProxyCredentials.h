#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// The user name and password a proxy asks for. The password is handed only
// to the proxy configuration, never written anywhere else.
class ORVEXSDKKIT_EXPORT VXWebProxyCredentials : public platform::Object {
public:
    VXWebProxyCredentials(std::string username, std::string password)
        : username_(std::move(username)), password_(std::move(password)) {}
    VXWebProxyCredentials() = delete;

    const std::string& username() const { return username_; }
    const std::string& password() const { return password_; }

private:
    std::string username_;
    std::string password_;
};
