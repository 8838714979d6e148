// Certificates, DER or PEM, as the keychain's import and the trust panels
// get them. A certificate that reads gives back its DER, which reads to an
// equal certificate.
#include <OrvexSDKKit/platform/security/Certificate.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto data = fuzz::data(bytes, size);
    auto certificates = platform::importCertificates(data);
    if (auto single = platform::Certificate::fromDER(data)) certificates.push_back(single);
    for (const auto& certificate : certificates) {
        FUZZ_CHECK(certificate);
        (void)certificate->commonName();
        (void)certificate->subjectNameDER();
        (void)certificate->issuerNameDER();
        const auto again = platform::Certificate::fromDER(certificate->derData());
        FUZZ_CHECK(again && again->isEqual(*certificate) && again->hash() == certificate->hash());
    }
    return 0;
}
