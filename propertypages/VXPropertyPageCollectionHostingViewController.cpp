/*
 * Connects an outline of categories and pages to the fields of the selected page and a data
 * container. viewDidLoad builds the rows once, and the adapter passes the outline's questions and
 * selection changes on to the controller. load keeps the container, and both it and a selection
 * change end in loadFields, which marks the page as loaded. save then visits only marked pages.
 * Field implementations are made page by page, on the first call of fieldsOf.
 */
#include "VXPropertyPageCollectionHostingViewController.h"

#include <string>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionCategory.h>
#include <OrvexSDKKit/propertypages/VXPropertyPagesArchiveClasses.h>
#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>

namespace {

using Controller = VXPropertyPageCollectionHostingViewController;

// The sum of the six lowest bits: 1 + 2 + 4 + 8 + 16 + 32.
constexpr unsigned resizesWithContainer = 63;  // width and height sizable, all margins flexible

// Null for a page's entry or a null item, so the result also serves as the test for a group row.
VXPropertyPageCollectionCategoryPtr categoryOf(const platform::ObjectPtr& item) {
    return std::dynamic_pointer_cast<VXPropertyPageCollectionCategory>(item);
}

}  // namespace

// Data source and delegate of the outline; it holds the controller weakly in
// effect, as the controller owns it and the outline holds it weakly.
class Controller::OutlineAdapter : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    // The plain reference means the adapter must not be called once the controller is gone.
    explicit OutlineAdapter(Controller& controller) : controller_(controller) {}
    std::int64_t outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) override {
        return controller_.numberOfChildrenOfItem(item);
    }
    platform::ObjectPtr outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                               const platform::ObjectPtr& item) override {
        return controller_.childOfItem(index, item);
    }
    // Categories are rows beside their pages, not parents of them, so nothing expands.
    bool outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr&) override { return false; }
    platform::ViewPtr outlineViewViewForItem(platform::OutlineView&, const platform::ObjectPtr& item) override {
        return controller_.viewForItem(item);
    }
    bool outlineViewIsGroupItem(platform::OutlineView&, const platform::ObjectPtr& item) override {
        return controller_.isGroupItem(item);
    }
    bool outlineViewShouldSelectItem(platform::OutlineView&, const platform::ObjectPtr& item) override {
        return controller_.shouldSelectItem(item);
    }
    void outlineViewSelectionDidChange(platform::OutlineView&) override { controller_.outlineViewSelectionDidChange(); }

private:
    Controller& controller_;
};

// The adapter gets the controller while it is still being built, which works because the adapter's
// constructor only stores the reference.
Controller::VXPropertyPageCollectionHostingViewController(VXPropertyPageCollectionPtr propertyPageCollection)
    : platform::ViewController(interfaceName, platform::Bundle::framework()),
      propertyPageCollection_(std::move(propertyPageCollection)),
      adapter_(std::make_shared<OutlineAdapter>(*this)) {
    vx_registerPropertyPagesArchiveClasses();
    platform::InterfaceFile::registerOutlet<VXPropertyPageCollectionHostingOutlineView>(
        *this, "outlineView", [this](auto outline) { setOutlineView(outline); });
    platform::InterfaceFile::registerOutlet<platform::View>(
        *this, "viewPlaceholderPropertyPage", [this](auto view) { setViewPlaceholderPropertyPage(view); });
}

Controller::~VXPropertyPageCollectionHostingViewController() = default;

void Controller::setOutlineView(const std::shared_ptr<VXPropertyPageCollectionHostingOutlineView>& view) {
    outlineView_ = view;
}

void Controller::viewDidLoad() {
    // The rows are appended below, so a second run would list every category and page twice.
    if (viewWasLoaded_) return;
    viewWasLoaded_ = true;
    for (const auto& category : propertyPageCollection_->categories()) {
        outlineItems_.push_back(category);
        for (const auto& page : category->propertyPages()) {
            propertyPagesWithFields_.push_back(std::make_shared<PropertyPageWithFields>(page));
            // The same entry goes into both lists, which lets selectedPage find it by comparing
            // pointers. Two categories with two pages and one page give five rows: header, page,
            // page, header, page.
            outlineItems_.push_back(propertyPagesWithFields_.back());
        }
    }
    auto outline = outlineView();
    if (!outline) platform::fatal("The hosting view has no outline view");
    // The rows are complete and the adapter is in place before the reload, which fills the outline
    // from them.
    outline->setDelegate(adapter_);
    outline->setOutlineDataSource(adapter_);
    outline->reloadOutline();
}

std::int64_t Controller::numberOfChildrenOfItem(const platform::ObjectPtr& item) const {
    // A null item stands for the root, the only item with children.
    if (item) return 0;
    return static_cast<std::int64_t>(outlineItems_.size());
}

platform::ObjectPtr Controller::childOfItem(std::int64_t index, const platform::ObjectPtr& item) const {
    if (item) platform::fatal("Item must be nil");
    if (index < 0 || index >= static_cast<std::int64_t>(outlineItems_.size()))
        platform::fatal("Item at " + std::to_string(index) + " not found");
    return outlineItems_[static_cast<std::size_t>(index)];
}

VXPropertyPagePtr Controller::pageOfItem(const platform::ObjectPtr& item) {
    auto entry = std::dynamic_pointer_cast<PropertyPageWithFields>(item);
    return entry ? entry->propertyPage : nullptr;
}

bool Controller::isGroupItem(const platform::ObjectPtr& item) const { return categoryOf(item) != nullptr; }

platform::ViewPtr Controller::viewForItem(const platform::ObjectPtr& item) {
    auto outline = outlineView();
    // A missing outline ends in the same fatal error as a cell of the wrong kind.
    auto make = [&](const char* identifier) {
        auto cell = std::dynamic_pointer_cast<platform::TableCellView>(outline ? outline->makeView(identifier)
                                                                               : nullptr);
        if (!cell) platform::fatal("Could not make outline view item");
        return cell;
    };
    if (auto category = categoryOf(item)) {
        auto cell = make("HeaderCell");
        if (auto text = cell->textField()) text->setStringValue(category->name());
        return cell;
    }
    if (auto page = pageOfItem(item)) {
        auto cell = make("DataCell");
        if (auto text = cell->textField()) text->setStringValue(page->name());
        if (auto image = cell->imageView()) image->setImage(page->icon());
        return cell;
    }
    // Reached for an item that is neither a category nor a page's entry. The code relies on fatal
    // not returning, as no view is returned after it.
    platform::fatal("Incorrect item type");
}

const std::vector<VXPropertyPageField::Ptr>& Controller::fieldsOf(PropertyPageWithFields& page) {
    // The optional tells fields not made yet from a page that has none: an empty list is kept and
    // not built again.
    if (!page.fields) {
        // The result is dropped, so the call is there for its effect; it comes before the fields
        // are read and implemented.
        page.propertyPage->pageView();
        // Fields without an implementation are left out, so later steps meet no null. Each one
        // kept must be a VXPropertyPageFieldImpl, because descriptionOf casts to it without a
        // check.
        std::vector<VXPropertyPageField::Ptr> implementations;
        for (const auto& field : page.propertyPage->fields())
            if (auto implementable = std::dynamic_pointer_cast<VXImplementablePropertyPageField>(field))
                if (auto implementation = implementable->makeImplementation())
                    implementations.push_back(std::move(implementation));
        page.fields = std::move(implementations);
    }
    return *page.fields;
}

Controller::PropertyPageWithFields* Controller::selectedPage() {
    auto outline = outlineView();
    std::int64_t row = outline ? outline->selectedRow() : platform::OutlineView::noRow;
    // Filters out rows outside the list first, since childOfItem treats a bad index as fatal.
    if (row < 0 || row >= numberOfChildrenOfItem(nullptr)) return nullptr;
    auto item = childOfItem(row, nullptr);
    if (categoryOf(item)) return nullptr;
    for (auto& entry : propertyPagesWithFields_)
        if (entry == item) return entry.get();
    // Not reached while viewDidLoad puts each page's entry in both lists.
    platform::fatal("Failed to find property page with fields");
}

void Controller::loadFields(PropertyPageWithFields& page, const VXDataContainerPtr& dataContainer) {
    platform::ErrorPtr error;
    for (const auto& field : fieldsOf(page)) {
        // Set again on each load, so a changed isNewObject reaches the fields with the next one.
        // If the second of three fields refuses, the third gets neither the flag nor its value.
        descriptionOf(field)->setIsNewObject(isNewObject());
        if (!field->loadField(field, dataContainer, &error)) break;
    }
    page.didLoad = true;
    if (error) showAlert(error);
}

void Controller::load(const VXDataContainerPtr& dataContainer) {
    const bool hadContainer = dataContainerForLoad_ != nullptr;
    // Kept even when no view is loaded or no page is selected, so that a later selection can load
    // from it.
    dataContainerForLoad_ = dataContainer;
    if (!isViewLoaded()) return;
    auto page = selectedPage();
    if (!page) return;
    loadFields(*page, dataContainer);
    // Reloads only when the previous container was null; otherwise the outline stays as it is.
    if (!hadContainer)
        if (auto outline = outlineView()) outline->reloadOutline();
}

void Controller::outlineViewSelectionDidChange() {
    // Without a container there is nothing to load, so the placeholder is left unchanged.
    if (!dataContainerForLoad_) return;
    auto page = selectedPage();
    if (!page) return;
    auto placeholder = viewPlaceholderPropertyPage();
    if (!placeholder) platform::fatal("The hosting view has no place for the page");
    // Walks a copy, because each removal takes a view out of the placeholder's own list.
    for (auto subview : std::vector<platform::ViewPtr>(placeholder->subviews())) subview->removeFromSuperview();
    auto pageView = page->propertyPage->pageView();
    pageView->setFrame(placeholder->bounds());
    pageView->setAutoresizingMask(resizesWithContainer);
    // Comes before the focus search: a control has a window only once its page is in the view
    // tree.
    placeholder->addSubview(pageView);
    for (const auto& field : fieldsOf(*page)) {
        if (!descriptionOf(field)->focusField()) continue;
        if (auto control = descriptionOf(field)->view())
            if (auto window = control->window()) window->makeFirstResponder(control);
        // Only the first field that asks for focus counts, even if it has no control or window to
        // focus.
        break;
    }
    loadFields(*page, dataContainerForLoad_);
}

void Controller::save(const VXDataContainerPtr& dataContainer) {
    for (auto& entry : propertyPagesWithFields_) {
        auto& page = *entry;
        // A page that was never loaded holds no values from the container, so saving it could
        // overwrite data the user never saw.
        if (!page.didLoad) continue;
        // Declared anew for each page, so one page's failure neither shows again nor holds back
        // the next. If the second of three loaded pages fails validation, the first and third are
        // still saved.
        platform::ErrorPtr error;
        bool valid = true;
        for (const auto& field : fieldsOf(page))
            if (!descriptionOf(field)->validateField(field, &error)) {
                valid = false;
                break;
            }
        // Validation is a separate pass so that a page refused at its last field has written
        // nothing. A failure while saving stops the page's remaining fields, but those already
        // saved stay written.
        if (valid)
            for (const auto& field : fieldsOf(page))
                if (!field->saveField(field, dataContainer, &error)) break;
        if (error) showAlert(error);
    }
}

void Controller::toggleAllFields(Step step, bool flag) {
    // Covers pages not shown yet as well, so the first toggle makes the view and fields of every
    // page it reaches.
    for (auto& page : propertyPagesWithFields_)
        for (const auto& field : fieldsOf(*page)) {
            platform::ErrorPtr error;
            if (!((*field).*step)(field, flag, &error)) {
                showAlert(error);
                // Ends the whole run, not just this page; fields toggled earlier keep their new
                // state.
                return;
            }
        }
}

void Controller::toggleAllFieldsEnabled(bool enabled) {
    // Both toggles differ only in the field method they pass, so order and stopping rule stay the
    // same for the two.
    toggleAllFields(&VXPropertyPageField::didToggleFieldEnabled, enabled);
}

void Controller::toggleAllFieldsReadOnly(bool readOnly) {
    toggleAllFields(&VXPropertyPageField::didToggleFieldReadOnly, readOnly);
}

void Controller::showAlert(const platform::ErrorPtr& error) {
    auto alert = platform::create<platform::Alert>();
    // A toggle step can refuse without giving an error; the message is then empty.
    alert->setMessageText(error ? error->localizedDescription() : std::string());
    if (error)
        if (auto suggestion = error->stringValue("NSLocalizedRecoverySuggestion"))
            alert->setInformativeText(*suggestion);
    // Blocks until the alert is dismissed, so during a save the next page waits for it.
    alert->runModal();
}
