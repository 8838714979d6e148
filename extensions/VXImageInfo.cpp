/*
 * Defines the image catalogue's accessors by expanding one macro over the shared list, and makes
 * symbol icon images by asking the icon name.
 */
#include <OrvexSDKKit/extensions/VXImageInfo.h>

#include <OrvexSDKKit/extensions/VXSymbolIconName.h>

VXImageInfo VXImageInfo::symbolIcon(const VXSymbolIconName& name) { return name.imageInfo(); }

// The header includes the same list with a declaring macro, so both must take the same four
// arguments.
#define VX_IMAGE_INFO(member, name, isTemplate, isVector)                        \
    const VXImageInfo& VXImageInfo::member() {                                   \
        static const auto& value = *new VXImageInfo(name, isTemplate, isVector); \
        return value;                                                            \
    }
#include <OrvexSDKKit/extensions/VXImageInfoCatalogue.inc>
#undef VX_IMAGE_INFO
