#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/values/URL.h>

// A read-only label whose text holds at most one clickable link. The link
// part of the text is enclosed in "[[[" and "]]]"; the field shows the text
// without the markers, draws the link underlined in the link colour, shows
// the pointing hand over it and opens the URL through the workspace when
// the mouse is released on it. Links already set in an attributed value
// behave alike. Nothing about the links is kept: they are laid out anew from
// the current value for every cursor update and every click.
class ORVEXSDKKIT_EXPORT VXHyperlinkTextField : public platform::TextField {
public:
    // One line rectangle of a link (in the field's coordinates); a link that
    // wraps gives one per line, all with the same range and URL.
    struct HyperlinkInfo {
        platform::Range range;
        platform::URL url;
        platform::Rect rect;
    };

    VXHyperlinkTextField();
    explicit VXHyperlinkTextField(platform::Rect frame);
    // From an archive: the field's keys, then not editable and not
    // selectable whatever the archive says.
    explicit VXHyperlinkTextField(platform::ArchiveDecoder& decoder);

    static platform::ColorPtr hyperlinkLinkColor();

    // The text with its first "[[[...]]]" pair turned into the link to the
    // URL; without a URL the link part stays plain, markers removed. A text
    // without both markers stays as it is.
    static platform::AttributedStringPtr attributedString(const std::string& text,
                                                          const std::optional<platform::URL>& linkURL);

    void setStringValue(const std::string& text, const std::optional<platform::URL>& linkURL);
    // The URL as text; text that is no URL counts as no URL.
    void setStringValueByIncludingLinkURL(const std::string& text, const std::optional<std::string>& linkURL);

    using TextField::setStringValue;
    void setStringValue(std::string value) override;
    void setAttributedStringValue(platform::AttributedStringPtr value) override;

    // A pointing-hand rectangle over every line of every link; none at all
    // when the text has no links.
    void resetCursorRects() override;
    // A release on a link opens its URL, once, from the main queue after
    // this handler has returned.
    void mouseUp(const platform::Event& event) override;

    // The links of the current value as laid out in the field.
    std::vector<HyperlinkInfo> collectHyperlinkInfos() const;
    // The link under the point (field coordinates), if any.
    std::optional<HyperlinkInfo> hyperlinkInfo(platform::Point point) const;

    std::string className() const override { return "VXHyperlinkTextField"; }

private:
    void makeStatic();
};
