#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Certificate.h>

// One certificate, for the host and plug-ins.
class ORVEXSDKKIT_EXPORT VXCertificate : public platform::Object {
public:
    // The certificate must be given.
    explicit VXCertificate(std::shared_ptr<platform::Certificate> secCertificate);
    VXCertificate() = delete;

    static std::shared_ptr<VXCertificate> certificateWithSecCertificate(
        std::shared_ptr<platform::Certificate> secCertificate);
    // The first certificate of the data (PEM, or DER), or none when it holds
    // none. Further certificates are ignored.
    static std::shared_ptr<VXCertificate> certificateWithPEMData(const platform::Data& pemData);

    const std::shared_ptr<platform::Certificate>& secCertificate() const { return secCertificate_; }
    std::optional<std::string> commonName() const;
    // The SHA-1 digest of the DER encoding as 40 lower-case hexadecimal
    // digits, computed anew on each call. Always present.
    std::string sha1Fingerprint() const;

private:
    std::shared_ptr<platform::Certificate> secCertificate_;
};
