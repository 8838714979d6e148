/*
 * Passes both character ranges and the container on to the layout manager and returns its
 * rectangles unchanged, in the order given.
 */
#include <OrvexSDKKit/extensions/LayoutManagerExtensions.h>

std::vector<platform::Rect> vx_rects(const platform::LayoutManager& layoutManager, platform::Range characterRange,
                                     platform::Range selectedCharacterRange,
                                     const platform::TextContainer& textContainer) {
    return layoutManager.rectArrayForCharacterRange(characterRange, selectedCharacterRange, textContainer);
}
