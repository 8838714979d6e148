#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform {

// Measures with the installed fonts, as the bitmaps draw text: the advance
// of each character and the height of a line in the font's face. The
// library's default; tests install fixed metrics instead.
class ORVEXSDKKIT_EXPORT PangoTextMeasurer : public TextMeasurer {
public:
    PangoTextMeasurer();
    ~PangoTextMeasurer() override;
    double advance(const std::string& character, const Font& font) const override;
    double lineHeight(const Font& font) const override;

private:
    struct Private;
    std::unique_ptr<Private> private_;
};

}  // namespace platform
