#include <OrvexSDKKit/platform/ui/FontManager.h>

namespace platform {

std::shared_ptr<FontManager> FontManager::shared() {
    static auto& manager = *new std::shared_ptr<FontManager>(create<FontManager>());
    return manager;
}

void FontManager::setUp() {
    registerSelector("delegate", [this](const Arguments&) { return std::any(delegate_.lock()); });
    registerSelector("setDelegate:", [this](const Arguments& arguments) {
        const auto* delegate = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<Object>>(&arguments[0]);
        delegate_ = delegate ? std::weak_ptr<Object>(*delegate) : std::weak_ptr<Object>();
        return std::any{};
    });
}

}  // namespace platform
