/*
 * Expands the list of kinds twice: once into accessors that create their constant on first call,
 * once into selectors that call those accessors. A kind added to the list therefore gets both.
 */
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataKind.h>

using Catalogue = VXOrvexDocumentDataKind;

// #name turns the identifier into the raw value, so folder() holds "folder"; renaming an entry
// changes its string.
#define VX_DEFINE_DATA_KIND(name)                                                \
    const Catalogue::Constant& Catalogue::name() {                               \
        static auto& constant = VXStringWrapper::newConstant<VXDataKind>(#name); \
        return constant;                                                         \
    }
VX_ORVEX_DOCUMENT_DATA_KINDS(VX_DEFINE_DATA_KIND)
#undef VX_DEFINE_DATA_KIND

void Catalogue::setUp() {
#define VX_REGISTER_CONSTANT(name) \
    registerSelector(#name, [](const platform::Arguments&) -> std::any { return name(); });
    VX_ORVEX_DOCUMENT_DATA_KINDS(VX_REGISTER_CONSTANT)
#undef VX_REGISTER_CONSTANT
}
