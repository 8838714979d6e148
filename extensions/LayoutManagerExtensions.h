#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <vector>

#include <OrvexSDKKit/platform/values/Range.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/text/LayoutManager.h>

// The layout manager's rectangles for the characters within the selected
// range in the container, as a list; empty when it has none.
ORVEXSDKKIT_EXPORT std::vector<platform::Rect> vx_rects(const platform::LayoutManager& layoutManager,
                                                        platform::Range characterRange,
                                                        platform::Range selectedCharacterRange,
                                                        const platform::TextContainer& textContainer);
