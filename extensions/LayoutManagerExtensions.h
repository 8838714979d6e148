#pragma once

#include <vector>

#include "platform/Range.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutManager.h"

// The layout manager's rectangles for the characters within the selected
// range in the container, as a list; empty when it has none.
std::vector<platform::Rect> vx_rects(const platform::LayoutManager& layoutManager, platform::Range characterRange,
                                     platform::Range selectedCharacterRange,
                                     const platform::TextContainer& textContainer);
