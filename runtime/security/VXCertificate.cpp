/*
 * Wraps a platform certificate. The constructor stops the program on null, so commonName and
 * sha1Fingerprint use the pointer without checking it.
 */
#include <OrvexSDKKit/runtime/security/VXCertificate.h>

#include <OrvexSDKKit/extensions/DataExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>

VXCertificate::VXCertificate(std::shared_ptr<platform::Certificate> secCertificate)
    : secCertificate_(std::move(secCertificate)) {
    if (!secCertificate_) platform::fatal("VXCertificate was created without a certificate");
}

std::shared_ptr<VXCertificate> VXCertificate::certificateWithSecCertificate(
    std::shared_ptr<platform::Certificate> secCertificate) {
    // A null argument ends in the constructor's fatal stop, not in a null result.
    return std::make_shared<VXCertificate>(std::move(secCertificate));
}

std::shared_ptr<VXCertificate> VXCertificate::certificateWithPEMData(const platform::Data& pemData) {
    auto items = platform::importCertificates(pemData);
    // Calling front() on an empty list is undefined, so data without a certificate returns nullptr
    // first.
    if (items.empty()) return nullptr;
    return std::make_shared<VXCertificate>(items.front());
}

std::optional<std::string> VXCertificate::commonName() const { return secCertificate_->commonName(); }

std::string VXCertificate::sha1Fingerprint() const { return vx_sha1(secCertificate_->derData()); }
