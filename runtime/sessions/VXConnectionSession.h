/*
 * Declares the contract between the host and one connection: identity and display, feature
 * queries, menus, screenshots, reconnect flags and commands. Everything is pure virtual and
 * non-const, so an implementation may compute an answer or change its state on any call.
 * VXConnectionSessionBase supplies defaults for all of it, which lets a concrete session override
 * just what it supports.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/views/TabViewItem.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionIconsProtocol.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionStatus.h>

// What the host asks of an open connection shown in a tab.
class ORVEXSDKKIT_EXPORT VXConnectionSession {
public:
    virtual ~VXConnectionSession() = default;

    virtual platform::UUID contextObjectID() = 0;
    // The base class stores a shared_ptr to VXDataContainer here. std::any_cast needs exactly that
    // type; asking for a raw pointer or another class fails.
    virtual std::any contextObject() = 0;
    virtual std::string name() = 0;
    virtual std::shared_ptr<VXConnectionIconsProtocol> icons() = 0;
    virtual VXConnectionStatus status() = 0;
    virtual std::shared_ptr<platform::TabViewItem> tabViewItem() = 0;
    // May be null: the base class has no view of its own.
    virtual std::shared_ptr<platform::View> sessionView() = 0;
    virtual bool supportsKeySequenceDirectInputMode() = 0;
    virtual bool supportsMultiMonFullscreen() = 0;
    virtual bool supportsFind() = 0;
    virtual bool supportsRefresh() = 0;
    virtual bool supportsSecureGateway() = 0;
    virtual bool supportsRemoteDesktopGateway() = 0;
    virtual bool supportsBulkAdd() = 0;
    virtual bool isInFullScreenMode() = 0;
    virtual bool shouldDisconnectOnSleep() = 0;
    virtual std::vector<std::shared_ptr<platform::MenuItem>> tabContextMenuItems() = 0;
    virtual std::vector<std::shared_ptr<platform::MenuItem>> connectWithOptionsMenuItems() = 0;
    virtual std::shared_ptr<platform::Image> currentScreenshot() = 0;
    // The two reconnect flags have setters on the interface, so code outside the session can
    // record them; the base class merely stores what it is given.
    virtual bool reconnectPending() = 0;
    virtual void setReconnectPending(bool pending) = 0;
    virtual bool wasReconnected() = 0;
    virtual void setWasReconnected(bool reconnected) = 0;
    virtual void focus() = 0;
    virtual void focusForced(bool forced) = 0;
    virtual std::shared_ptr<platform::Image> screenshot() = 0;
    virtual std::shared_ptr<platform::Image> getScreenshot() = 0;
    virtual void toggleFind() = 0;
    virtual void refresh() = 0;
    virtual void exitFullscreenAndEmbed() = 0;
    virtual void hostWillSleepAndConnectionWillBeDisconnectedAutomatically(bool automatically) = 0;
    virtual void screenDidLock() = 0;
    // Returns no result; in the base class, status changes reach the host through the delegate.
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    virtual void reconnect() = 0;
};
