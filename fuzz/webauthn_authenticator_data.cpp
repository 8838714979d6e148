// Authenticator data a key answered a registration with, read for the
// extension outputs the client reports. Any bytes are read without failing,
// and outputs come only with the flag that announces them.
#include <OrvexSDKKit/platform/fido/detail/ExtensionInputs.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const platform::fido::Bytes data(bytes, bytes + size);
    const auto outputs = platform::fido::detail::registrationExtensionOutputs(data);
    const bool announced = size > 32 && (data[32] & 0x80);
    FUZZ_CHECK(announced || (!outputs.hmacSecret && !outputs.credBlob));
    return 0;
}
