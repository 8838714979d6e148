#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

class VXSearchMenuItemViewController;

// Hears the search text of a search item once it has settled: the user
// stopped typing and the text stayed as it was.
class ORVEXSDKKIT_EXPORT VXSearchMenuItemViewControllerDelegate {
public:
    virtual ~VXSearchMenuItemViewControllerDelegate() = default;
    // searchMenuItemViewController:didChangeSearchText: - the text may be empty.
    virtual void searchMenuItemViewController(VXSearchMenuItemViewController& controller,
                                              const std::string& didChangeSearchText) = 0;
};
