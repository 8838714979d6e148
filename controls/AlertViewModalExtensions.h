#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>

#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// The alert's buttons' action while it is shown over a view.
inline const platform::Selector vx_dismissAlertWithClickedButtonAction = "vx_dismissAlertWithClickedButton:";

// Shows the alert over the view as a view-modal overlay (the view's other
// subviews stay below it); the handler, when given, gets the code of the
// button that was pressed. It does not ask whether the view is covered
// already: a second overlay stacks on the first. A null view shows nothing.
ORVEXSDKKIT_EXPORT void vx_beginSheetModal(const std::shared_ptr<platform::Alert>& alert,
                                           const std::shared_ptr<platform::View>& view,
                                           std::function<void(platform::ModalResponse)> completionHandler);
// Takes the alert's overlay away and calls its handler with the sender's tag.
ORVEXSDKKIT_EXPORT void vx_dismissAlertWithClickedButton(const std::shared_ptr<platform::Alert>& alert,
                                                         const std::shared_ptr<platform::Object>& sender);

// True while an overlay made here covers the view; false when never set.
// A dismissal sets it to false even when another overlay still covers it.
ORVEXSDKKIT_EXPORT bool vx_isAlertAttached(const platform::View& view);
ORVEXSDKKIT_EXPORT void setVx_isAlertAttached(platform::View& view, bool attached);

// Shows the view controller's view over the view, at least at the minimum
// size while room allows. Answers false, changing nothing, when the view is
// covered already or the controller's view is shown so already. The focus
// stays where it is.
ORVEXSDKKIT_EXPORT bool vx_presentViewModal(const std::shared_ptr<platform::ViewController>& viewController,
                                            const std::shared_ptr<platform::View>& view,
                                            platform::Size minimumContentSize);
// Takes the view controller's overlay away; nothing when it has none.
ORVEXSDKKIT_EXPORT void vx_dismissViewModal(const std::shared_ptr<platform::ViewController>& viewController);
