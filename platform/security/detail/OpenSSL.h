#pragma once

// OpenSSL handles shared by the security stand-ins. Private to the library.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/Identity.h>

namespace platform::detail {

template <auto Free>
struct OpenSSLFree {
    template <class T>
    void operator()(T* handle) const {
        Free(handle);
    }
};

using X509Handle = std::unique_ptr<X509, OpenSSLFree<X509_free>>;
using PrivateKeyHandle = std::unique_ptr<EVP_PKEY, OpenSSLFree<EVP_PKEY_free>>;
using BIOHandle = std::unique_ptr<BIO, OpenSSLFree<BIO_free>>;
using StoreHandle = std::unique_ptr<X509_STORE, OpenSSLFree<X509_STORE_free>>;
using StoreContextHandle = std::unique_ptr<X509_STORE_CTX, OpenSSLFree<X509_STORE_CTX_free>>;

struct X509StackFree {
    void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};
using X509StackHandle = std::unique_ptr<STACK_OF(X509), X509StackFree>;

// A read-only memory BIO over the data, which must outlive it.
BIOHandle readBIO(const Data& data);

Data derOf(X509* certificate);
Data derOf(const X509_NAME* name);

// Takes ownership of the handle.
std::shared_ptr<Certificate> wrap(X509Handle certificate);
X509* x509(const Certificate& certificate);

// Every PEM read passes this callback, so that an encrypted key never makes
// OpenSSL prompt on the terminal; userdata is a `const std::optional<std::string>*`.
int passphraseCallback(char* buffer, int size, int forWriting, void* userdata);

// Drops whatever the last failed call left on this thread's error queue.
void clearErrors();

}  // namespace platform::detail

struct platform::Certificate::Native {
    explicit Native(detail::X509Handle handle) : x509(std::move(handle)) {}
    detail::X509Handle x509;
};

struct platform::Identity::Native {
    explicit Native(detail::PrivateKeyHandle handle) : key(std::move(handle)) {}
    detail::PrivateKeyHandle key;
};
