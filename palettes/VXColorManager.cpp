/*
 * Keeps a hash index from full colour name to colour beside the current palette collection, so a
 * look-up does not walk the palettes. Both ways of changing the collection end in a rebuild of the
 * index, and the look-ups read nothing but the index.
 */
#include <OrvexSDKKit/palettes/VXColorManager.h>

const std::shared_ptr<VXColorManager>& VXColorManager::shared() {
    // The pointer is allocated and never freed, so the manager remains usable while other static
    // objects are destroyed at exit.
    static const auto& manager = *new std::shared_ptr<VXColorManager>(std::make_shared<VXColorManager>());
    return manager;
}

VXColorPaletteCollectionPtr VXColorManager::colorPalettes() const { return colorPalettes_; }

void VXColorManager::setColorPalettes(VXColorPaletteCollectionPtr colorPalettes) {
    colorPalettes_ = std::move(colorPalettes);
    rebuildCache();
}

void VXColorManager::modifyColorPalettes(const std::function<void(VXColorPaletteCollectionPtr&)>& change) {
    change(colorPalettes_);
    rebuildCache();
}

void VXColorManager::rebuildCache() {
    // Filled aside and moved in when complete. When two colours share a full name the later one
    // overwrites the earlier; a null collection leaves the index empty.
    std::unordered_map<std::string, VXColorPtr> cache;
    if (colorPalettes_) {
        for (const auto& palette : colorPalettes_->colorPalettes()) {
            // Each colour's own palette link names it, which is the palette
            // that added it last, not necessarily the one being walked.
            for (const auto& color : palette->colors()) cache[color->fullName()] = color;
        }
    }
    cache_ = std::move(cache);
}

VXColorPtr VXColorManager::colorNamed(std::string_view fullName) const {
    if (fullName.empty() || cache_.empty()) return nullptr;
    auto found = cache_.find(std::string(fullName));
    return found == cache_.end() ? nullptr : found->second;
}

platform::ColorPtr VXColorManager::colorNamed(std::string_view fullName, VXColorContext preferContext) const {
    auto color = colorNamed(fullName);
    return color ? color->colorForContext(preferContext) : nullptr;
}

platform::ColorPtr VXColorManager::colorNamed(std::string_view fullName, bool preferDark) const {
    return colorNamed(fullName, preferDark ? VXColorContext::dark : VXColorContext::light);
}
