/*
 * Builds icon names with their resource names, and expands the catalogue into one accessor per
 * icon.
 */
#include <OrvexSDKKit/extensions/VXSymbolIconName.h>

// Each member is built from the one before, so their declaration order in the class must stay.
VXSymbolIconName::VXSymbolIconName(std::string rawValue)
    : rawValue_(std::move(rawValue)), fullName_("sf-" + rawValue_ + ".pdf"), imageInfo_(fullName_, true, true) {}

// Never deleted, so references stay valid during exit.
#define VX_SYMBOL_ICON(member, symbolName)                            \
    const VXSymbolIconName& VXSymbolIconName::member() {              \
        static const auto& value = *new VXSymbolIconName(symbolName); \
        return value;                                                 \
    }
#include <OrvexSDKKit/extensions/VXSymbolIconCatalogue.inc>
#undef VX_SYMBOL_ICON
