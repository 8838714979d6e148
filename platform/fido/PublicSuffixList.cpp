#include <OrvexSDKKit/platform/fido/PublicSuffixList.h>

#include <libpsl.h>

#include <stdexcept>

namespace platform::fido {

namespace {

const psl_ctx_t* loadedList() {
    // Loaded once and kept for the process: libpsl's context is read-only
    // after loading, so any thread may ask it.
    static const psl_ctx_t* const list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    return list;
}

}  // namespace

PublicSuffixPredicate systemPublicSuffixList() {
    const psl_ctx_t* list = loadedList();
    if (!list) throw std::runtime_error("No public suffix list is installed.");
    return [list](const std::string& name) { return psl_is_public_suffix(list, name.c_str()) != 0; };
}

}  // namespace platform::fido
