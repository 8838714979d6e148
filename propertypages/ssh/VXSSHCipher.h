#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// One SSH algorithm of a category. A new one is switched on exactly when it
// is rated secure. Ciphers are shared: the same object may stand in a
// category's current list and in its defaults.
class ORVEXSDKKIT_EXPORT VXSSHCipher : public platform::Object {
public:
    VXSSHCipher() = default;
    VXSSHCipher(std::string identifier, std::string name, bool secure, bool supportedByOrvexServer);

    virtual const std::string& identifier() const { return identifier_; }
    virtual void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual bool secure() const { return secure_; }
    virtual void setSecure(bool secure) { secure_ = secure; }
    virtual bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool supportedByOrvexServer() const { return supportedByOrvexServer_; }
    virtual void setSupportedByOrvexServer(bool supported) { supportedByOrvexServer_ = supported; }

    std::string className() const override { return "VXSSHCipher"; }

private:
    std::string identifier_;
    std::string name_;
    bool secure_ = false;
    bool enabled_ = false;
    bool supportedByOrvexServer_ = false;
};

using VXSSHCipherPtr = std::shared_ptr<VXSSHCipher>;
