/*
 * Builds attributed text from marked-up strings and maps link characters to places in the field.
 * Cursor rectangles and clicks both go through makeLayout and linksIn, so they agree on where a
 * link lies. Layout positions count from the top left, and toField and fromField convert them for
 * a field that is not flipped. The setters here end in resetCursorRects, because the old
 * rectangles belong to the old text.
 */
#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/processes/Workspace.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/text/LayoutManager.h>
#include <OrvexSDKKit/extensions/LayoutManagerExtensions.h>

using namespace platform;

namespace {

constexpr std::string_view openMarker = "[[[";
constexpr std::string_view closeMarker = "]]]";

// The field's text laid out as the field shows it: as wide as the field,
// in its font, with the text's own two-point line padding. Positions are
// measured from the field's top left corner.
struct LinkLayout {
    std::shared_ptr<LayoutManager> layoutManager = std::make_shared<LayoutManager>();
    std::shared_ptr<TextContainer> textContainer;
    AttributedStringPtr text;
};

std::optional<LinkLayout> makeLayout(const VXHyperlinkTextField& field) {
    auto value = field.attributedStringValue();
    // Callers take nullopt to mean that there are no links.
    if (!value || value->length() == 0 || !field.cell()) return std::nullopt;
    LinkLayout layout;
    layout.text = value;
    // The height is practically unlimited, so wrapped lines are laid out even below the field's
    // visible part.
    layout.textContainer = std::make_shared<TextContainer>(Size{field.bounds().size.width, 1.0e7});
    layout.textContainer->setLineFragmentPadding(2.0);
    layout.layoutManager->addTextContainer(layout.textContainer);
    auto font = field.font() ? field.font() : Font::systemFont(Font::systemFontSize());
    layout.layoutManager->setText(value->string(), font);
    return layout;
}

// Between the layout's top-left positions and the field's own coordinates.
Rect toField(const VXHyperlinkTextField& field, Rect rect) {
    if (field.isFlipped()) return rect;
    // The rectangle's own height is subtracted as well, because its origin moves from the top edge
    // to the bottom edge. In a field 40 high, a line at y 5 with height 14 lands at 40 - 5 - 14 =
    // 21.
    return {rect.origin.x, field.bounds().size.height - rect.origin.y - rect.size.height, rect.size.width,
            rect.size.height};
}

Point fromField(const VXHyperlinkTextField& field, Point point) {
    if (field.isFlipped()) return point;
    // A point has no height to subtract: y 30 in a field 40 high becomes 10.
    return {point.x, field.bounds().size.height - point.y};
}

std::vector<VXHyperlinkTextField::HyperlinkInfo> linksIn(const VXHyperlinkTextField& field, const LinkLayout& layout) {
    std::vector<VXHyperlinkTextField::HyperlinkInfo> infos;
    for (const auto& run : layout.text->runs()) {
        if (!run.attributes.link) continue;
        // A link attribute may hold something other than a URL; such a run gets neither a pointing
        // hand nor a click.
        const auto* url = std::get_if<URL>(&*run.attributes.link);
        if (!url) continue;
        for (const auto& rect : vx_rects(*layout.layoutManager, run.range, run.range, *layout.textContainer))
            infos.push_back({run.range, *url, toField(field, rect)});
    }
    return infos;
}

}  // namespace

VXHyperlinkTextField::VXHyperlinkTextField() : VXHyperlinkTextField(Rect{}) {}

VXHyperlinkTextField::VXHyperlinkTextField(Rect frame) : TextField(frame) { makeStatic(); }

VXHyperlinkTextField::VXHyperlinkTextField(platform::ArchiveDecoder& decoder) : TextField(decoder) { makeStatic(); }

// Runs in the constructor bodies, after TextField has set itself up, so these two values are
// written last.
void VXHyperlinkTextField::makeStatic() {
    setEditable(false);
    setSelectable(false);
}

ColorPtr VXHyperlinkTextField::hyperlinkLinkColor() {
    // Allocated once and never destroyed, so the colour stays usable while other statics are torn
    // down at exit.
    static const auto& color = *new ColorPtr(Color::link());
    return color;
}

AttributedStringPtr VXHyperlinkTextField::attributedString(const std::string& text, const std::optional<URL>& linkURL) {
    const auto open = text.find(openMarker);
    const auto close = text.find(closeMarker);
    // A closing marker that starts inside the opening one is no markup.
    if (open == std::string::npos || close == std::string::npos || close < open + openMarker.size())
        return std::make_shared<AttributedString>(text);
    // For "See [[[here]]] now", open is 4 and close is 11. The text before is "See ", the link
    // part starts at 7 and is 4 characters long, and the rest starts at 14.
    auto result = std::make_shared<AttributedString>(text.substr(0, open));
    const auto linkStart = open + openMarker.size();
    TextAttributes linkAttributes;
    // Without a URL the attributes stay empty, so the middle part is appended as ordinary text.
    if (linkURL) {
        linkAttributes.link = *linkURL;
        linkAttributes.underlineStyle = UnderlineStyle::single;
        linkAttributes.foregroundColor = hyperlinkLinkColor();
    }
    result->append(std::string_view(text).substr(linkStart, close - linkStart), linkAttributes);
    result->append(std::string_view(text).substr(close + closeMarker.size()), {});
    return result;
}

void VXHyperlinkTextField::setStringValue(const std::string& text, const std::optional<URL>& linkURL) {
    setAttributedStringValue(attributedString(text, linkURL));
}

void VXHyperlinkTextField::setStringValueByIncludingLinkURL(const std::string& text,
                                                            const std::optional<std::string>& linkURL) {
    setStringValue(text, linkURL ? URL::fromString(*linkURL) : std::nullopt);
}

void VXHyperlinkTextField::setStringValue(std::string value) {
    // The value must be stored before the reset, which reads it back through attributedStringValue
    // to find the links.
    TextField::setStringValue(std::move(value));
    resetCursorRects();
}

void VXHyperlinkTextField::setAttributedStringValue(AttributedStringPtr value) {
    TextField::setAttributedStringValue(std::move(value));
    resetCursorRects();
}

std::vector<VXHyperlinkTextField::HyperlinkInfo> VXHyperlinkTextField::collectHyperlinkInfos() const {
    const auto layout = makeLayout(*this);
    return layout ? linksIn(*this, *layout) : std::vector<HyperlinkInfo>{};
}

void VXHyperlinkTextField::resetCursorRects() {
    // Rebuilding starts afresh, as after the window invalidated the rects.
    discardCursorRects();
    TextField::resetCursorRects();
    const auto infos = collectHyperlinkInfos();
    if (infos.empty()) {
        // This also removes rectangles that the base class may have added just before.
        discardCursorRects();
        return;
    }
    for (const auto& info : infos) addCursorRect(info.rect, Cursor::pointingHand);
}

std::optional<VXHyperlinkTextField::HyperlinkInfo> VXHyperlinkTextField::hyperlinkInfo(Point point) const {
    // One layout serves both the character lookup and the link list, so the index and the ranges
    // refer to the same text.
    const auto layout = makeLayout(*this);
    if (!layout) return std::nullopt;
    const auto index = layout->layoutManager->characterIndexForPoint(fromField(*this, point), *layout->textContainer);
    if (index == notFound) return std::nullopt;
    for (const auto& info : linksIn(*this, *layout)) {
        // The end is exclusive: a link at 7 with length 4 matches indexes 7 to 10. For a wrapped
        // link the first line's entry is returned whichever line was hit, so rely on its range and
        // URL rather than its rectangle.
        if (info.range.location <= index && index < info.range.end()) return info;
    }
    return std::nullopt;
}

void VXHyperlinkTextField::mouseUp(const Event& event) {
    // A null view means that the point is in window coordinates, which are converted to the
    // field's own before the lookup.
    const auto info = hyperlinkInfo(convertPointFromView(event.locationInWindow(), nullptr));
    if (!info) return;
    // The URL is copied into the job, so opening it does not depend on the field still existing.
    RunLoop::main().post([url = info->url] { Workspace::shared().openURL(url); });
}
