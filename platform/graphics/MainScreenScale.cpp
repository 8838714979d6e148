/*
 * Keeps one replaceable function for the whole process and asks it afresh on every query, passing
 * on its answer only when that is a positive number.
 */
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>

#include <mutex>

namespace platform {
namespace {

std::mutex& providerMutex() {
    static auto& mutex = *new std::mutex;
    return mutex;
}

std::function<std::optional<double>()>& provider() {
    static auto& function = *new std::function<std::optional<double>()>;
    return function;
}

}  // namespace

std::optional<double> mainScreenBackingScaleFactor() {
    std::function<std::optional<double>()> current;
    {
        // Only the copy is made under the lock; the call comes after its release, so a provider
        // may install another one without deadlocking.
        std::lock_guard lock(providerMutex());
        current = provider();
    }
    if (!current) return std::nullopt;
    auto scale = current();
    // The negated comparison turns away NaN as well as zero and negative values.
    if (scale && !(*scale > 0)) return std::nullopt;
    return scale;
}

void setMainScreenBackingScaleFactorProvider(std::function<std::optional<double>()> function) {
    std::lock_guard lock(providerMutex());
    provider() = std::move(function);
}

}  // namespace platform
