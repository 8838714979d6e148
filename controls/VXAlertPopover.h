#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

// A platform alert's content shown in a popover. Its buttons close the
// popover and report 1000 plus their position. Shown through one of the
// fire-and-forget operations, it holds itself until its popover has closed.
class ORVEXSDKKIT_EXPORT VXAlertPopover : public platform::Object, public platform::PopoverDelegate {
public:
    using CompletionHandler = std::function<void(std::int64_t)>;
    static inline const platform::Selector dismissAction = "dismissAlert:";

    // Both are required; none stops the program.
    VXAlertPopover(std::shared_ptr<platform::Alert> alert, CompletionHandler completionHandler);
    VXAlertPopover() = delete;

    // Creates one for the alert that holds itself while shown, and shows it.
    static void show(const std::shared_ptr<platform::Alert>& alert, platform::Rect rect,
                     const std::shared_ptr<platform::View>& view, platform::RectEdge preferredEdge,
                     CompletionHandler completionHandler);

    // Shows the popover; nothing while it is shown. The caller keeps the
    // object alive. A view outside any window shows nothing.
    void show(platform::Rect rect, const std::shared_ptr<platform::View>& view, platform::RectEdge preferredEdge);

    const std::shared_ptr<platform::Alert>& alert() const { return alert_; }
    const CompletionHandler& completionHandler() const { return completionHandler_; }
    bool isShown() const { return isShown_; }
    // The popover in use while shown.
    const std::shared_ptr<platform::Popover>& popover() const { return popover_; }

    void dismissAlert(const std::shared_ptr<platform::Object>& sender);
    void popoverDidClose(platform::Popover& popover) override;

    std::string className() const override { return "VXAlertPopover"; }

private:
    std::shared_ptr<platform::Alert> alert_;
    CompletionHandler completionHandler_;
    bool isShown_ = false;
    std::shared_ptr<platform::Popover> popover_;
    std::shared_ptr<VXAlertPopover> retainedSelf_;
};

// The alert in a popover at the rectangle of the view; the handler gets the
// code of the pressed button.
ORVEXSDKKIT_EXPORT void vx_showAsPopover(const std::shared_ptr<platform::Alert>& alert, platform::Rect rect,
                                         const std::shared_ptr<platform::View>& view, platform::RectEdge preferredEdge,
                                         VXAlertPopover::CompletionHandler completionHandler);
