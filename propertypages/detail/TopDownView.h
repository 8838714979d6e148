#pragma once

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace detail {

// A plain container whose subviews are placed from the top, as forms read.
class TopDownView : public platform::View {
public:
    using platform::View::View;
    bool isFlipped() const override { return true; }
};

}  // namespace detail
