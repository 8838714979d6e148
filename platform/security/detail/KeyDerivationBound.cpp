/*
 * Decides whether the key derivations that an encrypted key or a PKCS#12 bundle asks for stay
 * within fixed limits, judging each from its ASN.1 parameters before it is run. Both entry points
 * rely on the same check of a single algorithm, which unpacks PBES2 down to PBKDF2 or scrypt and
 * otherwise reads a plain salt-and-count scheme. For a bundle the order matters: first the MAC's
 * count, then each encrypted part before it is decrypted, then the shrouded keys found inside.
 * Parameters that do not decode are refused.
 */
#include <OrvexSDKKit/platform/security/detail/KeyDerivationBound.h>

#include <openssl/asn1.h>
#include <openssl/objects.h>
#include <openssl/pkcs7.h>

#include <memory>
#include <optional>

#include <OrvexSDKKit/platform/security/detail/OpenSSL.h>

namespace platform::detail {

namespace {

// The result owns the decoded structure and is null when the parameters do not decode as the item,
// so callers test it before use.
template <class T>
std::unique_ptr<T, void (*)(T*)> unpacked(const ASN1_STRING* parameters, const ASN1_ITEM* item, void (*free)(T*)) {
    return {static_cast<T*>(ASN1_item_unpack(parameters, item)), free};
}

// Empty for a missing integer, a negative one or one that does not fit 64 bits, so none of these
// can pass as a small number.
std::optional<std::uint64_t> valueOf(const ASN1_INTEGER* integer) {
    std::uint64_t value = 0;
    if (!integer || ASN1_INTEGER_get_uint64(&value, integer) != 1) return std::nullopt;
    return value;
}

bool countWithinBound(const ASN1_INTEGER* count) {
    auto value = valueOf(count);
    return value && *value <= maximumKeyDerivationIterations;
}

// The algorithm's parameters when they are a SEQUENCE, else null.
const ASN1_STRING* sequenceParameters(const X509_ALGOR* algorithm, int& nid) {
    const ASN1_OBJECT* object = nullptr;
    int type = V_ASN1_UNDEF;
    const void* value = nullptr;
    X509_ALGOR_get0(&object, &type, &value, algorithm);
    nid = OBJ_obj2nid(object);
    return type == V_ASN1_SEQUENCE ? static_cast<const ASN1_STRING*>(value) : nullptr;
}

// The work N × r × p may reach 2097152. With N 16384 and r 8, the first test allows N up to
// 262144; the product 131072 then passes with p 16 (limit 131072) but not with p 17 (limit
// 123361). The multiplication runs only after the first test has bounded it, so it cannot
// overflow. Zeros are refused beforehand because two of the values are divisors.
bool scryptWithinBound(const SCRYPT_PARAMS& parameters) {
    auto cost = valueOf(parameters.costParameter);
    auto blockSize = valueOf(parameters.blockSize);
    auto parallelism = valueOf(parameters.parallelizationParameter);
    if (!cost || !blockSize || !parallelism || *cost == 0 || *blockSize == 0 || *parallelism == 0) return false;
    // Divisions instead of the product, which could overflow.
    return *cost <= maximumScryptWork / *blockSize && *cost * *blockSize <= maximumScryptWork / *parallelism;
}

bool pbes2WithinBound(const ASN1_STRING* parameters) {
    auto scheme = unpacked(parameters, ASN1_ITEM_rptr(PBE2PARAM), PBE2PARAM_free);
    if (!scheme || !scheme->keyfunc) return false;
    int nid = NID_undef;
    const ASN1_STRING* keyParameters = sequenceParameters(scheme->keyfunc, nid);
    if (!keyParameters) return false;
    if (nid == NID_id_pbkdf2) {
        auto pbkdf2 = unpacked(keyParameters, ASN1_ITEM_rptr(PBKDF2PARAM), PBKDF2PARAM_free);
        return pbkdf2 && countWithinBound(pbkdf2->iter);
    }
    if (nid == NID_id_scrypt) {
        auto scrypt = unpacked(keyParameters, ASN1_ITEM_rptr(SCRYPT_PARAMS), SCRYPT_PARAMS_free);
        return scrypt && scryptWithinBound(*scrypt);
    }
    return false;
}

bool bagsWithinBound(const STACK_OF(PKCS12_SAFEBAG) * bags, int depth) {
    // Bags hold bags only a level or two deep in any real bundle.
    constexpr int maximumDepth = 8;
    // Null is what a failed unpacking or decryption leaves, so one such part refuses the whole
    // bundle.
    if (!bags) return false;
    // The outermost bags are at depth 0, so nine levels pass and a tenth is refused, which bounds
    // the recursion.
    if (depth > maximumDepth) return false;
    for (int at = 0; at < sk_PKCS12_SAFEBAG_num(bags); ++at) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, at);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
            case NID_pkcs8ShroudedKeyBag: {
                const X509_ALGOR* algorithm = nullptr;
                X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(bag), &algorithm, nullptr);
                if (!keyDerivationWithinBound(algorithm)) return false;
                break;
            }
            case NID_safeContentsBag:
                if (!bagsWithinBound(PKCS12_SAFEBAG_get0_safes(bag), depth + 1)) return false;
                break;
            // Other bags, such as certificates and unencrypted keys, ask for no derivation.
            default: break;
        }
    }
    return true;
}

struct AuthenticatedSafesFree {
    void operator()(STACK_OF(PKCS7) * safes) const { sk_PKCS7_pop_free(safes, PKCS7_free); }
};
struct BagsFree {
    void operator()(STACK_OF(PKCS12_SAFEBAG) * bags) const { sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free); }
};

}  // namespace

bool keyDerivationWithinBound(const X509_ALGOR* algorithm) {
    if (!algorithm) return false;
    int nid = NID_undef;
    const ASN1_STRING* parameters = sequenceParameters(algorithm, nid);
    if (!parameters) return false;
    if (nid == NID_pbes2) return pbes2WithinBound(parameters);
    // The PKCS#5 v1.5 and PKCS#12 schemes carry a salt and a count.
    auto scheme = unpacked(parameters, ASN1_ITEM_rptr(PBEPARAM), PBEPARAM_free);
    return scheme && countWithinBound(scheme->iter);
}

bool pkcs12KeyDerivationsWithinBound(PKCS12* bundle, const std::string& password) {
    if (!bundle) return false;
    if (PKCS12_mac_present(bundle)) {
        const ASN1_INTEGER* count = nullptr;
        PKCS12_get0_mac(nullptr, nullptr, nullptr, &count, bundle);
        // An absent count is the default, one.
        if (count && !countWithinBound(count)) return false;
    }
    // An empty password is tried as none and as the empty text, the way
    // PKCS12_parse picks the one the MAC accepts.
    const char* pass = password.c_str();
    // Verifying the MAC derives a key with the MAC's own count, which is why that count is checked
    // first. Without a MAC there is nothing to test against, and no password is used.
    if (password.empty()) {
        if (!PKCS12_mac_present(bundle) || PKCS12_verify_mac(bundle, nullptr, 0))
            pass = nullptr;
        else if (!PKCS12_verify_mac(bundle, "", 0))
            return false;
    }
    std::unique_ptr<STACK_OF(PKCS7), AuthenticatedSafesFree> safes(PKCS12_unpack_authsafes(bundle));
    if (!safes) return false;
    for (int at = 0; at < sk_PKCS7_num(safes.get()); ++at) {
        PKCS7* safe = sk_PKCS7_value(safes.get(), at);
        std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), BagsFree> bags;
        switch (OBJ_obj2nid(safe->type)) {
            case NID_pkcs7_data: bags.reset(PKCS12_unpack_p7data(safe)); break;
            case NID_pkcs7_encrypted:
                // Unpacking an encrypted part decrypts it and so runs its derivation; the
                // algorithm has to pass before that call.
                if (!safe->d.encrypted || !safe->d.encrypted->enc_data ||
                    !keyDerivationWithinBound(safe->d.encrypted->enc_data->algorithm))
                    return false;
                bags.reset(PKCS12_unpack_p7encdata(safe, pass, -1));
                break;
            default: continue;
        }
        if (!bagsWithinBound(bags.get(), 0)) return false;
    }
    return true;
}

}  // namespace platform::detail
