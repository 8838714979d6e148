#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/views/TabViewItem.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

class VXDataContainer;

// What the host hands a new session: its document object, the tab that
// shows it and the window that holds the tab. All three are required.
class ORVEXSDKKIT_EXPORT VXConnectionSessionConfiguration : public platform::Object {
public:
    VXConnectionSessionConfiguration(std::shared_ptr<VXDataContainer> dataContainer,
                                     std::shared_ptr<platform::TabViewItem> tabViewItem,
                                     std::shared_ptr<platform::Window> parentWindow);
    VXConnectionSessionConfiguration() = delete;

    const std::shared_ptr<VXDataContainer>& dataContainer() const { return dataContainer_; }
    const std::shared_ptr<platform::TabViewItem>& tabViewItem() const { return tabViewItem_; }
    const std::shared_ptr<platform::Window>& parentWindow() const { return parentWindow_; }

private:
    std::shared_ptr<VXDataContainer> dataContainer_;
    std::shared_ptr<platform::TabViewItem> tabViewItem_;
    std::shared_ptr<platform::Window> parentWindow_;
};
