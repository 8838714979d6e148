#include "extensions/VXSymbolIconName.h"

VXSymbolIconName::VXSymbolIconName(std::string rawValue)
    : rawValue_(std::move(rawValue)), fullName_("sf-" + rawValue_ + ".pdf"), imageInfo_(fullName_, true, true) {}

const VXSymbolIconName& VXSymbolIconName::orvexAppsPlugin() {
    static const auto& value = *new VXSymbolIconName("orvexapps.plugin");
    return value;
}
