#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/controls/VXSearchMenuItemView.h>
#include <OrvexSDKKit/controls/VXSearchMenuItemViewControllerDelegate.h>
#include <OrvexSDKKit/controls/VXSearchMenuItemViewDelegate.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// Owns the search field of a menu's search item, whose view it loads from
// the interface file "VXSearchMenuItemView" of the framework's bundle (the
// outlet "searchField" is set through "setSearchField:"). Opening the menu puts the focus
// into the field; a text that stays unchanged for a quarter of a second
// after a change goes to the delegate; the up and down arrows move the
// menu's highlight over the items that can be chosen. Made with
// std::make_shared.
class ORVEXSDKKIT_EXPORT VXSearchMenuItemViewController : public platform::ViewController,
                                                          public platform::TextFieldDelegate,
                                                          public VXSearchMenuItemViewDelegate {
public:
    static constexpr const char* interfaceName = "VXSearchMenuItemView";
    // How long a text must stay unchanged before it is reported, in seconds.
    static constexpr double searchDelay = 0.25;

    explicit VXSearchMenuItemViewController(VXLocalizerPtr localizer);
    ~VXSearchMenuItemViewController() override;

    // Held weakly; the interface connects it.
    std::shared_ptr<platform::SearchField> searchField() const { return searchField_.lock(); }
    void setSearchField(const std::shared_ptr<platform::SearchField>& field) { searchField_ = field; }
    const VXLocalizerPtr& localizer() const { return localizer_; }
    // Held weakly.
    std::shared_ptr<VXSearchMenuItemViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VXSearchMenuItemViewControllerDelegate>& delegate) { delegate_ = delegate; }

    // The field's text; empty without a field.
    std::string searchText() const;

    // The set-up once the interface file has loaded: the controller becomes
    // its view's delegate and the field gets its localised placeholder. Runs
    // once.
    void awakeFromNib() override;

    void viewDidMoveToWindow(platform::View& view) override;
    void controlTextDidChange(platform::TextField& field) override;
    bool controlTextViewDoCommandBySelector(platform::TextField& field, platform::TextView& textView,
                                            const platform::Selector& command) override;

    std::string className() const override { return "VXSearchMenuItemViewController"; }

private:
    std::shared_ptr<platform::View> loadedView();

    bool isInitialized_ = false;
    std::weak_ptr<platform::SearchField> searchField_;
    VXLocalizerPtr localizer_;
    std::weak_ptr<VXSearchMenuItemViewControllerDelegate> delegate_;
};

using VXSearchMenuItemViewControllerPtr = std::shared_ptr<VXSearchMenuItemViewController>;
