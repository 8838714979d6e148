#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

// The eight label colours a menu item offers, by raw value.
enum class VXColorPickerMenuItemColor : std::int64_t {
    none = 0,
    red = 1,
    orange = 2,
    yellow = 3,
    green = 4,
    blue = 5,
    purple = 6,
    gray = 7,
};

// Every case in raw-value order.
ORVEXSDKKIT_EXPORT const std::array<VXColorPickerMenuItemColor, 8>& VXColorPickerMenuItemColorAllCases();
// "None", "Red", ... "Gray".
ORVEXSDKKIT_EXPORT std::string VXColorPickerMenuItemColorDescription(VXColorPickerMenuItemColor color);
// A raw value outside 0 to 7 is none.
ORVEXSDKKIT_EXPORT VXColorPickerMenuItemColor VXColorPickerMenuItemColorFromRawValue(std::int64_t raw);

class VXColorPickerMenuItemView;

// Implemented by the host: which colour the view marks as current.
class ORVEXSDKKIT_EXPORT VXColorPickerMenuItemViewDelegate {
public:
    virtual ~VXColorPickerMenuItemViewDelegate() = default;
    // The raw value of the current colour.
    virtual std::int64_t selectedColorOfColorPickerMenuItemView(VXColorPickerMenuItemView& view) = 0;
};

// A menu item's view with a row of eight dots, "None" and seven colours.
// Hovering a dot enlarges it; clicking one runs the menu item's action and
// closes the menu; the host's current colour has a white centre. The view
// keeps no choice of its own: the clicked colour is selectedColor, the dot
// the pointer last entered or left. Made with platform::create<>().
class ORVEXSDKKIT_EXPORT VXColorPickerMenuItemView : public platform::View {
public:
    static constexpr platform::Size recommendedSize{192, 26};
    static constexpr const char* trackerKey = "VXColorPickerMenuItemViewTrackerKey";

    explicit VXColorPickerMenuItemView(platform::Rect frame = {});
    // From an archive: the view's keys; the tracking areas come in setUp().
    explicit VXColorPickerMenuItemView(platform::ArchiveDecoder& decoder) : View(decoder) {}
    void setUp() override;

    virtual std::shared_ptr<VXColorPickerMenuItemViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXColorPickerMenuItemViewDelegate>& delegate) {
        delegate_ = delegate;
    }
    virtual VXColorPickerMenuItemColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(VXColorPickerMenuItemColor color) { selectedColor_ = color; }
    bool trackingEntered() const { return trackingEntered_; }
    // None for None.
    virtual platform::ColorPtr nsColorForColor(VXColorPickerMenuItemColor color) const;
    // The dot's 16 by 16 rectangle in the view.
    static platform::Rect dotRect(VXColorPickerMenuItemColor color);

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void rightMouseUp(const platform::Event& event) override;
    void draw(platform::Rect dirtyRect, platform::GraphicsContext& context) override;
    std::string className() const override { return "VXColorPickerMenuItemView"; }

private:
    void track(const platform::Event& event, bool entered);

    std::weak_ptr<VXColorPickerMenuItemViewDelegate> delegate_;
    VXColorPickerMenuItemColor selectedColor_ = VXColorPickerMenuItemColor::none;
    bool trackingEntered_ = false;
};

using VXColorPickerMenuItemViewPtr = std::shared_ptr<VXColorPickerMenuItemView>;
