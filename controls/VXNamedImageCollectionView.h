#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

// The grid of the named-image library. Command-F in it goes to its
// delegate's find action, which puts the caret into the search field.
class ORVEXSDKKIT_EXPORT VXNamedImageCollectionView : public platform::CollectionView {
public:
    static inline const platform::Selector performFindPanelAction = "performFindPanelAction:";

    using platform::CollectionView::CollectionView;

    bool acceptsFirstResponder() const override { return true; }
    // Command-F goes to the delegate's find action; every other key to the
    // platform's handling.
    bool interpretKeyPress(const std::string& characters, std::uint64_t modifierFlags) override;
    std::string className() const override { return "VXNamedImageCollectionView"; }
};
