#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>
#include <OrvexSDKKit/controls/VXSearchMenuItemViewControllerDelegate.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>

// A pop-up button whose menu starts with a search field: the settled
// search text hides the items whose titles do not contain it (compared
// case-insensitively by the current locale's rules), and separators while
// there is a search. The search item stays at the top through
// removeAllItems and can never become the button's value. Made with
// platform::create.
class ORVEXSDKKIT_EXPORT VXSearchablePopUpButton : public platform::PopUpButton,
                                                   public VXSearchMenuItemViewControllerDelegate {
public:
    explicit VXSearchablePopUpButton(platform::Rect frame) : PopUpButton(frame, false) {}
    VXSearchablePopUpButton(platform::Rect frame, bool pullsDown) : PopUpButton(frame, pullsDown) {}
    // From an archive: the pop-up's keys; the search item goes in front of
    // the items the archive holds.
    explicit VXSearchablePopUpButton(platform::ArchiveDecoder& decoder) : PopUpButton(decoder) {}
    ~VXSearchablePopUpButton() override;

    // Puts the search item at the top of the menu; runs once.
    void setUp() override;

    // Removes every item but the first, which is the search item as long as
    // nothing was put before it.
    void removeAllItems() override;

    void searchMenuItemViewController(VXSearchMenuItemViewController& controller,
                                      const std::string& didChangeSearchText) override;

    std::string className() const override { return "VXSearchablePopUpButton"; }

private:
    std::shared_ptr<platform::MenuItem> existingSearchMenuItem_;
    std::shared_ptr<VXSearchMenuItemViewController> existingSearchMenuItemViewController_;
};

using VXSearchablePopUpButtonPtr = std::shared_ptr<VXSearchablePopUpButton>;
