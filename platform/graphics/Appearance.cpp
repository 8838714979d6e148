/*
 * Supplies the shared standard appearances, matches an appearance against offered names, and
 * decides which one drawing on a thread uses. That choice is made in three steps: the appearance
 * installed on this thread, then the process-wide provider, then plain aqua. The installed one is
 * thread-local and needs no lock, while the provider is shared by all threads and guarded by a
 * mutex.
 */
#include <OrvexSDKKit/platform/graphics/Appearance.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct DrawingState {
    std::mutex mutex;
    std::function<AppearancePtr()> provider;
};

// Allocated once and not freed, so the mutex and provider can still be used while other static
// objects are being destroyed.
DrawingState& drawingState() {
    static DrawingState& state = *new DrawingState;
    return state;
}

// Null means that nothing is installed on this thread, and currentDrawing() goes on to the
// provider.
thread_local AppearancePtr installedDrawingAppearance;

}  // namespace

Appearance::Appearance(std::string name, std::vector<std::string> fallbacks)
    : name_(std::move(name)), fallbacks_(std::move(fallbacks)) {}

AppearancePtr Appearance::named(const std::string& name) {
    // Each variant falls back to its plain family first, so that a question
    // put in terms of light and dark gets the family's answer.
    static const auto& standard = *new std::map<std::string, AppearancePtr>{
        {aqua, std::make_shared<Appearance>(aqua)},
        {darkAqua, std::make_shared<Appearance>(darkAqua)},
        {vibrantLight, std::make_shared<Appearance>(vibrantLight, std::vector<std::string>{aqua})},
        {vibrantDark, std::make_shared<Appearance>(vibrantDark, std::vector<std::string>{darkAqua})},
        {accessibilityHighContrastAqua,
         std::make_shared<Appearance>(accessibilityHighContrastAqua, std::vector<std::string>{aqua})},
        {accessibilityHighContrastDarkAqua,
         std::make_shared<Appearance>(accessibilityHighContrastDarkAqua, std::vector<std::string>{darkAqua})},
        {accessibilityHighContrastVibrantLight,
         std::make_shared<Appearance>(accessibilityHighContrastVibrantLight,
                                      std::vector<std::string>{vibrantLight, accessibilityHighContrastAqua, aqua})},
        {accessibilityHighContrastVibrantDark,
         std::make_shared<Appearance>(
             accessibilityHighContrastVibrantDark,
             std::vector<std::string>{vibrantDark, accessibilityHighContrastDarkAqua, darkAqua})},
    };
    auto found = standard.find(name);
    return found == standard.end() ? nullptr : found->second;
}

// Order comes from this appearance, not from `names`. For the high-contrast vibrant dark
// appearance offered aqua and darkAqua, its own name and the first two fallbacks miss and the
// third, darkAqua, is returned.
std::optional<std::string> Appearance::bestMatch(const std::vector<std::string>& names) const {
    auto offered = [&](const std::string& candidate) {
        return std::find(names.begin(), names.end(), candidate) != names.end();
    };
    if (offered(name_)) return name_;
    for (const auto& fallback : fallbacks_)
        if (offered(fallback)) return fallback;
    return std::nullopt;
}

// The best match between light and dark without building the list of the
// two names: every swatch and dynamic colour asks it at each refresh.
bool Appearance::isDark() const {
    auto lightOrDark = [](const std::string& candidate) { return candidate == aqua || candidate == darkAqua; };
    if (lightOrDark(name_)) return name_ == darkAqua;
    for (const auto& fallback : fallbacks_)
        if (lightOrDark(fallback)) return fallback == darkAqua;
    // A custom appearance with neither plain name in its chain counts as light.
    return false;
}

AppearancePtr Appearance::currentDrawing() {
    if (installedDrawingAppearance) return installedDrawingAppearance;
    std::function<AppearancePtr()> provider;
    {
        auto& state = drawingState();
        std::lock_guard lock(state.mutex);
        // The provider is copied under the lock and called after its release, so a provider may
        // itself call setDefaultDrawingProvider() without deadlock.
        provider = state.provider;
    }
    if (provider)
        if (auto appearance = provider()) return appearance;
    return named(aqua);
}

void Appearance::performAsCurrentDrawing(const AppearancePtr& appearance, const std::function<void()>& work) {
    struct Restore {
        AppearancePtr previous;
        ~Restore() { installedDrawingAppearance = std::move(previous); }
    } restore{installedDrawingAppearance};
    // `restore` has already saved the old value, so nested calls unwind in reverse order.
    // Installing a null appearance makes the provider decide again while `work` runs.
    installedDrawingAppearance = appearance;
    work();
}

std::function<AppearancePtr()> Appearance::setDefaultDrawingProvider(std::function<AppearancePtr()> provider) {
    auto& state = drawingState();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.provider, std::move(provider));
}

}  // namespace platform
