// PKCS#12 bundles ("fuzz" is the seeds' password).
#include <OrvexSDKKit/platform/security/Identity.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Input that yields no identity is passed over; an identity's chain must hold no null
    // certificate, though it may be empty.
    if (auto identity = platform::Identity::fromPKCS12(fuzz::data(bytes, size), "fuzz")) {
        (void)identity->canSign();
        for (const auto& certificate : identity->chain()) FUZZ_CHECK(certificate);
    }
    return 0;
}
