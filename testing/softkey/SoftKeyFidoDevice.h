#pragma once

#include <fido.h>

#include <memory>

#include <OrvexSDKKit/testing/softkey/SoftKey.h>

namespace softkey {

// libfido2 opened on a software key through plain I/O functions over its host
// end: libfido2's own CTAPHID framing and CBOR checks talk to the key.
class SoftKeyFidoDevice {
public:
    explicit SoftKeyFidoDevice(SoftKey& key);
    ~SoftKeyFidoDevice();
    SoftKeyFidoDevice(const SoftKeyFidoDevice&) = delete;
    SoftKeyFidoDevice& operator=(const SoftKeyFidoDevice&) = delete;

    // FIDO_OK, or why libfido2 could not open the key.
    int openResult() const { return openResult_; }
    fido_dev_t* get() const { return device_; }

private:
    int descriptor_ = -1;
    fido_dev_t* device_ = nullptr;
    int openResult_ = FIDO_ERR_INTERNAL;
};

}  // namespace softkey
