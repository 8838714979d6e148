/*
 * Wraps OpenSSL's X509 in the Certificate object and holds the small OpenSSL helpers used to build
 * one. Bytes come in through fromDER or, block by block, through importCertificates, and are
 * parsed into an owning handle that wrap turns into a shared Certificate. The accessors go the
 * other way and encode parts of the X509 back to DER or text. Failed parsing gives null or
 * nothing, and OpenSSL's error queue is emptied afterwards.
 */
#include <OrvexSDKKit/platform/security/Certificate.h>

#include <openssl/err.h>
#include <openssl/pem.h>

#include <functional>
#include <string_view>

#include <OrvexSDKKit/platform/security/detail/OpenSSL.h>
#include <OrvexSDKKit/platform/security/detail/PEMBlocks.h>

namespace platform {

namespace detail {

// The BIO reads the bytes in place and does not copy them, so the data must outlive it. Callers
// therefore keep the block's data in a named local next to the BIO.
BIOHandle readBIO(const Data& data) { return BIOHandle(BIO_new_mem_buf(data.data(), static_cast<int>(data.size()))); }

namespace {

template <class T>
Data encoded(const T* value, int (*encode)(const T*, unsigned char**)) {
    // Given a null pointer, the i2d functions allocate the output themselves. The caller then owns
    // that buffer and must release it with OPENSSL_free once it is copied.
    unsigned char* bytes = nullptr;
    int length = encode(value, &bytes);
    if (length <= 0) return {};
    Data der(bytes, static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return der;
}

}  // namespace

Data derOf(X509* certificate) { return encoded<X509>(certificate, i2d_X509); }
Data derOf(const X509_NAME* name) { return encoded<X509_NAME>(name, i2d_X509_NAME); }

std::shared_ptr<Certificate> wrap(X509Handle certificate) {
    // Null passes through, so a caller can hand over a parse result without testing it first.
    if (!certificate) return nullptr;
    return std::make_shared<Certificate>(std::make_unique<Certificate::Native>(std::move(certificate)));
}

X509* x509(const Certificate& certificate) { return certificate.native().x509.get(); }

// Installing a callback also keeps OpenSSL from using its default one, which prompts on the
// terminal. The userdata is a pointer to an optional string; with no passphrase the answer is 0
// bytes. The buffer gets no terminating NUL, since the returned length says how much was written:
// 6 characters into a 1024-byte buffer give 6.
int passphraseCallback(char* buffer, int size, int, void* userdata) {
    auto passphrase = static_cast<const std::optional<std::string>*>(userdata);
    if (!passphrase || !*passphrase || size <= 0) return 0;
    auto length = std::min<std::size_t>((*passphrase)->size(), static_cast<std::size_t>(size));
    (*passphrase)->copy(buffer, length);
    return static_cast<int>(length);
}

void clearErrors() { ERR_clear_error(); }

}  // namespace detail

Certificate::Certificate(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Certificate::~Certificate() = default;

std::shared_ptr<Certificate> Certificate::fromDER(const Data& der) {
    const unsigned char* cursor = der.data();
    detail::X509Handle certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
    // d2i_X509 moves the cursor past what it consumed, so this rejects trailing bytes. A 900-byte
    // certificate followed by one more byte leaves the cursor at 900 of 901 and gives null.
    if (!certificate || cursor != der.data() + der.size()) {
        // The error queue belongs to the thread, and entries left in it could be mistaken for
        // errors of a later OpenSSL call.
        detail::clearErrors();
        return nullptr;
    }
    return detail::wrap(std::move(certificate));
}

Data Certificate::derData() const { return detail::derOf(native_->x509.get()); }

std::optional<std::string> Certificate::commonName() const {
    const X509_NAME* subject = X509_get_subject_name(native_->x509.get());
    int found = -1;
    // Each search starts after the previous hit, and the last hit is kept. With common names at
    // entries 1 and 3, the index goes 1, 3, -1 and found ends as 3.
    for (int at = -1; (at = X509_NAME_get_index_by_NID(subject, NID_commonName, at)) >= 0;) found = at;
    if (found < 0) return std::nullopt;
    ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, found));
    unsigned char* utf8 = nullptr;
    int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0) {
        detail::clearErrors();
        return std::nullopt;
    }
    // Built from the length rather than up to a NUL, so the whole value is kept. The buffer was
    // allocated by ASN1_STRING_to_UTF8 and is freed here.
    std::string name(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    return name;
}

Data Certificate::subjectNameDER() const { return detail::derOf(X509_get_subject_name(native_->x509.get())); }
Data Certificate::issuerNameDER() const { return detail::derOf(X509_get_issuer_name(native_->x509.get())); }

bool Certificate::isEqual(const Object& other) const {
    auto certificate = dynamic_cast<const Certificate*>(&other);
    return certificate && X509_cmp(native_->x509.get(), certificate->native_->x509.get()) == 0;
}

// Hashes the DER bytes, so equal certificates give equal hashes as isEqual requires. The encoding
// is made anew on each call.
std::size_t Certificate::hash() const {
    Data der = derData();
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(der.data()), der.size()));
}

std::vector<CertificatePtr> importCertificates(const Data& data) {
    std::vector<CertificatePtr> certificates;
    // Each block is read on its own, so that a broken one does not hide the
    // certificates after it; blocks of other types give none.
    for (const auto& block : detail::pemBlocks(data.toString())) {
        Data blockData = Data::fromString(block.text);
        auto bio = detail::readBIO(blockData);
        if (auto certificate = detail::X509Handle(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)))
            certificates.push_back(detail::wrap(std::move(certificate)));
    }
    detail::clearErrors();
    // DER is tried only when no PEM block gave a certificate, so the two forms are never mixed in
    // one result.
    if (certificates.empty()) {
        if (auto certificate = Certificate::fromDER(data)) certificates.push_back(std::move(certificate));
    }
    return certificates;
}

}  // namespace platform
