/*
 * Measures text with Pango: the advance of a character and the height of a line, converted from
 * Pango's integer units by dividing by PANGO_SCALE. A public call takes the lock, looks in its
 * cache, and on a miss lays the text out once and stores the result. Nothing is evicted, so the
 * caches grow with each new character, font name and size until the measurer is destroyed.
 */
#include <OrvexSDKKit/platform/ui/text/PangoTextMeasurer.h>

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include <pango/pangocairo.h>

#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>

namespace platform {

// The font library's context is not safe to share between threads; one lock
// guards it and the caches of what was measured.
struct PangoTextMeasurer::Private {
    std::mutex mutex;
    PangoContext* context = nullptr;
    std::map<std::pair<std::string, double>, PangoFontDescription*> fonts;
    std::map<std::tuple<std::string, std::string, double>, double> advances;
    std::map<std::pair<std::string, double>, double> lineHeights;

    // The caller must hold the mutex: neither this nor measure() takes it, and a std::mutex cannot
    // be locked twice by one thread. The map owns the descriptions until the destructor frees
    // them.
    PangoFontDescription* font(const Font& font) {
        auto key = std::make_pair(font.fontName(), font.pointSize());
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        auto* description = pango_font_description_from_string(detail::pangoFamily(font.fontName()).c_str());
        // An absolute size is in device units, so the measurements do not change with the
        // context's resolution.
        pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
        return fonts.emplace(key, description).first->second;
    }

    PangoRectangle measure(const std::string& text, const Font& of) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, font(of));
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        PangoRectangle logical{};
        // The logical rectangle is used, not the ink one, because a space draws nothing and would
        // otherwise measure as zero wide.
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        return logical;
    }
};

PangoTextMeasurer::PangoTextMeasurer() : private_(std::make_unique<Private>()) {
    private_->context = pango_font_map_create_context(pango_cairo_font_map_get_default());
}

PangoTextMeasurer::~PangoTextMeasurer() {
    for (auto& [key, description] : private_->fonts) pango_font_description_free(description);
    if (private_->context) g_object_unref(private_->context);
}

double PangoTextMeasurer::advance(const std::string& character, const Font& font) const {
    std::lock_guard lock(private_->mutex);
    auto key = std::make_tuple(character, font.fontName(), font.pointSize());
    auto found = private_->advances.find(key);
    if (found != private_->advances.end()) return found->second;
    const double width = double(private_->measure(character, font).width) / PANGO_SCALE;
    private_->advances.emplace(key, width);
    return width;
}

double PangoTextMeasurer::lineHeight(const Font& font) const {
    std::lock_guard lock(private_->mutex);
    auto key = std::make_pair(font.fontName(), font.pointSize());
    auto found = private_->lineHeights.find(key);
    if (found != private_->lineHeights.end()) return found->second;
    const double height = double(private_->measure("Xg", font).height) / PANGO_SCALE;
    private_->lineHeights.emplace(key, height);
    return height;
}

}  // namespace platform
