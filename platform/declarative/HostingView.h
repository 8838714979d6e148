#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform::declarative {

// A view of the window model that shows a declarative view tree: it draws
// the host's nodes, hands it the key presses it gets as first responder and
// its mouse clicks, and measures as the tree does.
class ORVEXSDKKIT_EXPORT HostingView : public platform::View {
public:
    explicit HostingView(std::shared_ptr<ViewHost> host);

    const std::shared_ptr<ViewHost>& host() const { return host_; }

    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }
    bool acceptsFirstMouse(const Event*) const override { return true; }
    Size intrinsicContentSize() const override;
    Size fittingSize() const override { return intrinsicContentSize(); }
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    bool interpretKeyPress(const std::string& characters, std::uint64_t modifierFlags) override;
    void mouseDown(const Event& event) override;

private:
    std::shared_ptr<ViewHost> host_;
};

}  // namespace platform::declarative
