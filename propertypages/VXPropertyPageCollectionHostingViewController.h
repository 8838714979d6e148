#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollection.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// The outline of a hosted collection; it never takes the keyboard focus,
// which stays with the page's controls.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionHostingOutlineView : public platform::OutlineView {
public:
    // With the outline's archive initialiser among them.
    using platform::OutlineView::OutlineView;
    bool acceptsFirstResponder() const override { return false; }
    std::string className() const override { return "VXPropertyPageCollectionHostingOutlineView"; }
};

// Shows a collection as a window's content, its categories and pages in an
// outline and the selected page beside it, and runs the fields of the pages
// against a data container: loading what the user looks at, validating and
// saving what was shown, toggling every field. A field step's error never
// reaches the caller: it shows in an application-modal alert.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionHostingViewController : public platform::ViewController {
public:
    static constexpr const char* interfaceName = "VXPropertyPageCollectionHostingView";

    explicit VXPropertyPageCollectionHostingViewController(VXPropertyPageCollectionPtr propertyPageCollection);
    ~VXPropertyPageCollectionHostingViewController() override;

    const VXPropertyPageCollectionPtr& propertyPageCollection() const { return propertyPageCollection_; }
    virtual bool isNewObject() const { return isNewObject_; }
    virtual void setIsNewObject(bool value) { isNewObject_ = value; }

    // Outlets, set by the interface definition.
    std::shared_ptr<VXPropertyPageCollectionHostingOutlineView> outlineView() const { return outlineView_.lock(); }
    void setOutlineView(const std::shared_ptr<VXPropertyPageCollectionHostingOutlineView>& view);
    platform::ViewPtr viewPlaceholderPropertyPage() const { return viewPlaceholderPropertyPage_.lock(); }
    void setViewPlaceholderPropertyPage(const platform::ViewPtr& view) { viewPlaceholderPropertyPage_ = view; }

    // Keeps the container for every later page selection and loads the
    // selected page from it.
    void load(const VXDataContainerPtr& dataContainer);
    // Page by page over the pages shown so far: validates every field, and
    // only when none refused saves them all.
    void save(const VXDataContainerPtr& dataContainer);
    void toggleAllFieldsEnabled(bool enabled);
    void toggleAllFieldsReadOnly(bool readOnly);

    // The outline's items, all at the root: each category followed by its
    // pages. A page's item is the controller's entry for it, and answers
    // the page.
    std::int64_t numberOfChildrenOfItem(const platform::ObjectPtr& item) const;
    platform::ObjectPtr childOfItem(std::int64_t index, const platform::ObjectPtr& item) const;
    static VXPropertyPagePtr pageOfItem(const platform::ObjectPtr& item);
    bool isGroupItem(const platform::ObjectPtr& item) const;
    bool shouldSelectItem(const platform::ObjectPtr& item) const { return !isGroupItem(item); }
    platform::ViewPtr viewForItem(const platform::ObjectPtr& item);
    void outlineViewSelectionDidChange();

    void viewDidLoad() override;
    std::string className() const override { return "VXPropertyPageCollectionHostingViewController"; }

private:
    struct PropertyPageWithFields : platform::Object {
        explicit PropertyPageWithFields(VXPropertyPagePtr page) : propertyPage(std::move(page)) {}
        VXPropertyPagePtr propertyPage;
        bool didLoad = false;
        // The implementations, held as the fields each step takes, so that
        // a step on every load passes them on without a new reference.
        std::optional<std::vector<VXPropertyPageField::Ptr>> fields;
    };
    class OutlineAdapter;

    const std::vector<VXPropertyPageField::Ptr>& fieldsOf(PropertyPageWithFields& page);
    static const VXPropertyPageFieldPtr& descriptionOf(const VXPropertyPageField::Ptr& implementation) {
        return static_cast<const VXPropertyPageFieldImpl&>(*implementation).backingField();
    }
    PropertyPageWithFields* selectedPage();
    // Loads the page's fields in order, stopping at the first error; the
    // page counts as loaded either way.
    void loadFields(PropertyPageWithFields& page, const VXDataContainerPtr& dataContainer);
    using Step = bool (VXPropertyPageField::*)(const VXPropertyPageField::Ptr&, bool, platform::ErrorPtr*);
    void toggleAllFields(Step step, bool flag);
    static void showAlert(const platform::ErrorPtr& error);

    bool viewWasLoaded_ = false;
    std::weak_ptr<VXPropertyPageCollectionHostingOutlineView> outlineView_;
    std::weak_ptr<platform::View> viewPlaceholderPropertyPage_;
    VXPropertyPageCollectionPtr propertyPageCollection_;
    std::vector<std::shared_ptr<PropertyPageWithFields>> propertyPagesWithFields_;
    // The outline's rows in order, made once with the entries: every
    // selection change and every load looks its row up here.
    std::vector<platform::ObjectPtr> outlineItems_;
    VXDataContainerPtr dataContainerForLoad_;
    bool isNewObject_ = true;
    std::shared_ptr<OutlineAdapter> adapter_;
};
