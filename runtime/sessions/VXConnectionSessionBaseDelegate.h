#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionSession.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionStatusInformation.h>

// The host's side of a session: it hears of status changes and of a session
// that replaced its view.
class ORVEXSDKKIT_EXPORT VXConnectionSessionBaseDelegate {
public:
    virtual ~VXConnectionSessionBaseDelegate() = default;
    virtual void connectionSessionDidChangeStatus(const std::shared_ptr<VXConnectionSession>& session,
                                                  const std::shared_ptr<VXConnectionStatusInformation>& status) = 0;
    virtual void connectionSessionSessionViewDidChange(const std::shared_ptr<VXConnectionSession>& session,
                                                       const std::shared_ptr<platform::View>& sessionView) = 0;
};
