#pragma once

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace testkit {

// A view whose coordinates run from the top left, as tables and text do.
class FlippedView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

}  // namespace testkit
