// PEM text with keys and certificates, plain and encrypted ("fuzz" opens the
// seeds' encrypted keys).
#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/Identity.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto data = fuzz::data(bytes, size);
    for (const auto& identity : platform::Identity::fromPEM(data, std::string("fuzz"))) {
        FUZZ_CHECK(identity);
        (void)identity->canSign();
        if (identity->certificate()) (void)identity->isIssuedBy(identity->certificate()->issuerNameDER());
    }
    (void)platform::Identity::fromPEM(data);
    return 0;
}
