#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

namespace platform {
class View;
class Window;
}  // namespace platform

// Shows an alert described by a configuration and reports the answer as a
// result. Every presentation builds a new platform alert from the
// configuration as it is at that moment, so one VXAlert can be shown many
// times, also several times at once. Main thread only.
class ORVEXSDKKIT_EXPORT VXAlert : public platform::Object {
public:
    // The platform's alert styles, with its numbers.
    enum class Style : std::uint64_t { warning = 0, informational = 1, critical = 2 };
    static std::optional<Style> StyleFromRawValue(std::uint64_t rawValue);
    // The platform style with the same number.
    static platform::AlertStyle nsAlertStyle(Style style);
    static platform::AlertStyle nsAlertStyleForAlertStyle(std::uint64_t rawValue);

    class Button;
    class Configuration;
    class Result;
    using ButtonPtr = std::shared_ptr<Button>;
    using ConfigurationPtr = std::shared_ptr<Configuration>;
    using ResultPtr = std::shared_ptr<Result>;
    // May be empty: the presentation runs the same and the result is dropped.
    using CompletionHandler = std::function<void(const ResultPtr&)>;

    // A configuration is required; none stops the program.
    explicit VXAlert(ConfigurationPtr configuration);
    VXAlert() = delete;

    const ConfigurationPtr& configuration() const { return configuration_; }

    // Application-modal, answered when a button is pressed.
    ResultPtr runModal();
    // A sheet on the window that blocks the caller: a modal session for the
    // sheet runs, in turn with the main run loop, until the sheet answers or
    // the session is stopped from outside. Without a window it runs
    // application-modal.
    ResultPtr runSheetModal(const std::shared_ptr<platform::Window>& window);
    // A sheet on the window that returns at once; the handler gets the
    // result. Without a window it runs application-modal and calls the
    // handler before returning.
    void beginSheetModal(const std::shared_ptr<platform::Window>& window, CompletionHandler completionHandler);
    // Over the view as a view-modal overlay. A view that is none or already
    // covered gets a sheet on its window (or the frontmost window) instead,
    // and without any window the alert runs application-modal and calls the
    // handler before returning.
    void beginSheetModal(const std::shared_ptr<platform::View>& view, CompletionHandler completionHandler);
    // In a window of its own that blocks nothing, centred over the parent
    // window when that is visible, else on the screen. The VXAlert stays
    // alive while any of its modeless alerts is on screen.
    void showModeless(const std::shared_ptr<platform::Window>& window, CompletionHandler completionHandler);
    // In a popover at the rectangle of the view; the popover keeps itself
    // alive while it is shown.
    void showAsPopover(platform::Rect rect, const std::shared_ptr<platform::View>& view,
                       platform::RectEdge preferredEdge, CompletionHandler completionHandler);

    std::string className() const override { return "VXAlert"; }

private:
    class ModelessAlert;
    ResultPtr runModal(const std::shared_ptr<platform::Alert>& alert);

    ConfigurationPtr configuration_;
    std::unordered_set<std::shared_ptr<ModelessAlert>> modelessAlerts_;
};

// The style of a platform style number: 0 and 2 keep theirs, every other
// number is informational.
ORVEXSDKKIT_EXPORT VXAlert::Style vx_alertStyle(platform::AlertStyle style);

#include <OrvexSDKKit/controls/VXAlertConfiguration.h>
