/*
 * Gives plug-in sessions a working starting point: a subclass overrides the features it has and
 * calls the protected setStatus() as its connection progresses. The constructor takes over what
 * the configuration holds, and the getters then answer from that stored state. The delegate is the
 * only link held weakly, so the host may own the session and also be its delegate without a
 * reference cycle.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionSession.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionSessionBaseDelegate.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionSessionConfiguration.h>

// Forward declarations are enough here because the header only holds and passes shared pointers to
// these types; code that uses their members must include their headers.
class VXDataContainer;
class VXSDKServices;

// The base of connection sessions written on the framework. It answers every
// member with a neutral default (false, nothing, empty lists, no action),
// remembers the object it was opened for, and tells its delegate about status
// changes. Create sessions with std::make_shared: reporting a status hands
// the delegate the session itself.
class ORVEXSDKKIT_EXPORT VXConnectionSessionBase : public platform::Object, public VXConnectionSession {
public:
    VXConnectionSessionBase(std::shared_ptr<VXSDKServices> sdkServices,
                            const std::shared_ptr<VXConnectionSessionConfiguration>& configuration);
    // A session cannot exist without services and a configuration; the other constructor stops the
    // process when either is null.
    VXConnectionSessionBase() = delete;

    const std::shared_ptr<VXSDKServices>& sdkServices() const { return sdkServices_; }
    const std::shared_ptr<VXDataContainer>& dataContainer() const { return dataContainer_; }
    // Null when no delegate was set or when it has since been destroyed, so test the result before
    // using it.
    std::shared_ptr<VXConnectionSessionBaseDelegate> delegate() const { return delegate_.lock(); }
    // Does not keep the delegate alive; the caller must own it elsewhere. Passing null removes the
    // current delegate. The new delegate is not told the present status, only later changes.
    void setDelegate(const std::shared_ptr<VXConnectionSessionBaseDelegate>& delegate) { delegate_ = delegate; }

    // Ignores its containers and returns an empty list unless overridden. It is not part of the
    // session interface, so callers need this class to reach it.
    virtual std::vector<std::shared_ptr<platform::MenuItem>> pluginActionMenuItemsForConnectionDataContainers(
        const std::vector<std::shared_ptr<VXDataContainer>>& containers);

    platform::UUID contextObjectID() override { return contextObjectID_; }
    // The any holds the shared pointer itself, so whoever keeps it also keeps the container alive.
    std::any contextObject() override { return dataContainer_; }
    // Empty when the name could not be read at construction.
    std::string name() override { return name_; }
    // The class-wide default set, as it is at each call.
    std::shared_ptr<VXConnectionIconsProtocol> icons() override;
    // Changed only through setStatus(), since the field is private; subclasses cannot alter it
    // without notifying the delegate.
    VXConnectionStatus status() override { return status_; }
    std::shared_ptr<platform::TabViewItem> tabViewItem() override { return tabViewItem_; }
    // A session that shows anything must override this. The base class keeps no view and does not
    // call the delegate's view-change method, so the subclass has to do that too.
    std::shared_ptr<platform::View> sessionView() override { return nullptr; }
    bool supportsKeySequenceDirectInputMode() override { return false; }
    bool supportsMultiMonFullscreen() override { return false; }
    bool supportsFind() override { return false; }
    bool supportsRefresh() override { return false; }
    bool supportsSecureGateway() override { return false; }
    bool supportsRemoteDesktopGateway() override { return false; }
    bool supportsBulkAdd() override { return false; }
    bool isInFullScreenMode() override { return false; }
    bool shouldDisconnectOnSleep() override { return false; }
    std::vector<std::shared_ptr<platform::MenuItem>> tabContextMenuItems() override { return {}; }
    std::vector<std::shared_ptr<platform::MenuItem>> connectWithOptionsMenuItems() override { return {}; }
    std::shared_ptr<platform::Image> currentScreenshot() override { return nullptr; }
    // Neither reconnect flag is touched by the base class's own connect(), disconnect() or
    // reconnect(); whoever uses the flags must also reset them.
    bool reconnectPending() override { return reconnectPending_; }
    void setReconnectPending(bool pending) override { reconnectPending_ = pending; }
    bool wasReconnected() override { return wasReconnected_; }
    void setWasReconnected(bool reconnected) override { wasReconnected_ = reconnected; }
    void focus() override {}
    void focusForced(bool) override {}
    std::shared_ptr<platform::Image> screenshot() override { return nullptr; }
    std::shared_ptr<platform::Image> getScreenshot() override { return nullptr; }
    void toggleFind() override {}
    void refresh() override {}
    void exitFullscreenAndEmbed() override {}
    void hostWillSleepAndConnectionWillBeDisconnectedAutomatically(bool) override {}
    void screenDidLock() override {}
    // Does nothing and leaves the status as it was, so an override must call setStatus() itself
    // for the delegate to hear of progress.
    void connect() override {}
    void disconnect() override {}
    void reconnect() override {}

protected:
    // Stores the status and tells the delegate, when it is still alive, even
    // when the status did not change.
    void setStatus(VXConnectionStatus status, std::int64_t errorCode = 0,
                   std::optional<std::string> errorMessage = std::nullopt);

private:
    std::shared_ptr<VXSDKServices> sdkServices_;
    // Never null after construction, because the configuration refuses a null container.
    std::shared_ptr<VXDataContainer> dataContainer_;
    std::shared_ptr<platform::TabViewItem> tabViewItem_;
    // Copied from the container at construction and not refreshed.
    platform::UUID contextObjectID_;
    std::string name_;
    std::weak_ptr<VXConnectionSessionBaseDelegate> delegate_;
    bool reconnectPending_ = false;
    bool wasReconnected_ = false;
    // The starting value is not announced; the delegate hears nothing until the first setStatus()
    // call.
    VXConnectionStatus status_ = VXConnectionStatus::status0;
};
