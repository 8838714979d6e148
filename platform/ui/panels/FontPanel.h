#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

class FontManager;

// The application's font panel, made by its font manager: a utility window
// whose content lists font families and sizes. What the user picks there
// goes to the manager, which tells its target to change its font; the
// target asks the manager to convert the font it has. The picks work
// wherever the content is shown at the moment.
class ORVEXSDKKIT_EXPORT FontPanel : public Window {
public:
    FontPanel(CreationKey key, const std::shared_ptr<FontManager>& manager);
    void setUp() override;

    // The families and sizes the content offers.
    static const std::vector<std::string>& families();
    static const std::vector<double>& sizes();

    // A view of the caller's shown at the foot of the panel's content; none
    // removes it.
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    // Closing hides the panel; it stays for the next time.
    void close() { orderOut(); }

    // What the user does in the panel's content.
    void userChoosesFamily(const std::string& family);
    void userChoosesSize(double pointSize);

    std::string className() const override { return "FontPanel"; }

private:
    std::weak_ptr<FontManager> manager_;
    std::shared_ptr<View> accessoryView_;
};

using FontPanelPtr = std::shared_ptr<FontPanel>;

}  // namespace platform
