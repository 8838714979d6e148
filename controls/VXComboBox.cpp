/*
 * Follows the opening and closing of the pop-up list through two notifications and uses that flag
 * to decide when the list's table can be reached. A delegate that is set is only stored; draw()
 * later finds the table and installs it. Setting credential items feeds the same path, because it
 * stores its own delegate in the same weak slot. Nothing is installed until
 * setUpPopUpObservation() has run, since the open flag stays false without it.
 */
#include <OrvexSDKKit/controls/VXComboBox.h>

#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using namespace platform;

void VXComboBox::setUp() {
    ComboBox::setUp();
    if (!isFromArchive_) setUpPopUpObservation();
}

void VXComboBox::awakeFromNib() {
    ComboBox::awakeFromNib();
    setUpPopUpObservation();
}

// Needs a shared_ptr that already owns the combo box, because shared_from_this() fails inside a
// constructor. The guard keeps setUp() and awakeFromNib() from registering the observers twice.
void VXComboBox::setUpPopUpObservation() {
    if (isInitialized_) return;
    isInitialized_ = true;
    isPopUpOpen_ = false;
    // The combo box holds the observations, so a strong pointer in their closures could keep it
    // alive for good.
    std::weak_ptr<VXComboBox> weakSelf = std::static_pointer_cast<VXComboBox>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    willPopUpObservation_ = center.addObserver(willPopUpNotification, shared_from_this(),
                                               [weakSelf](const Notification&) {
                                                   if (auto self = weakSelf.lock()) self->isPopUpOpen_ = true;
                                               });
    willDismissObservation_ = center.addObserver(willDismissNotification, shared_from_this(),
                                                 [weakSelf](const Notification&) {
                                                     if (auto self = weakSelf.lock()) self->isPopUpOpen_ = false;
                                                 });
}

std::shared_ptr<Object> VXComboBox::monobjcTableViewDelegate() const {
    return std::dynamic_pointer_cast<Object>(tableViewDelegate());
}

void VXComboBox::setMonobjcTableViewDelegate(const std::shared_ptr<Object>& delegate) {
    tableViewDelegate_ = std::dynamic_pointer_cast<TableViewDelegate>(delegate);
}

std::optional<std::vector<VXComboBoxCredentialListDataSource::ItemPtr>> VXComboBox::credentialListItems() const {
    // No list and an empty list are different answers: nullopt means that credential mode is off.
    if (!credentialListDataSource_) return std::nullopt;
    return credentialListDataSource_->items();
}

void VXComboBox::setCredentialListItems(
    const std::optional<std::vector<VXComboBoxCredentialListDataSource::ItemPtr>>& items) {
    if (items) {
        // The delegate slot is weak, so these members are what keep the new delegate alive.
        credentialListDataSource_ = std::make_shared<VXComboBoxCredentialListDataSource>(*items);
        credentialListDelegate_ = std::make_shared<VXComboBoxCredentialListTableViewDelegate>();
        setUsesDataSource(true);
        setDataSource(credentialListDataSource_);
        tableViewDelegate_ = credentialListDelegate_;
    } else {
        // The combo box lets go of the source and delegate before the last references held here
        // are dropped.
        tableViewDelegate_.reset();
        setDataSource(nullptr);
        setUsesDataSource(false);
        credentialListDataSource_.reset();
        credentialListDelegate_.reset();
    }
}

// The table inside the open list: the first clip view (or a scroll view's
// clip view) of the list window's content, then its first table.
std::shared_ptr<TableView> VXComboBox::popUpTableView() const {
    if (!isPopUpOpen_) return nullptr;
    auto window = this->window();
    auto list = popUpListWindow();
    if (!window || !list) return nullptr;
    const auto& children = window->childWindows();
    if (std::find(children.begin(), children.end(), list) == children.end()) return nullptr;
    auto content = list->contentView();
    if (!content) return nullptr;
    std::shared_ptr<View> clip;
    // Looks at the content view itself first, then at its direct subviews; anything nested deeper
    // is not searched.
    for (const auto& candidates : {std::vector<std::shared_ptr<View>>{content}, content->subviews()}) {
        for (const auto& view : candidates) {
            if (auto found = std::dynamic_pointer_cast<ClipView>(view)) {
                clip = found;
            } else if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) {
                clip = scroll->contentView();
            }
            if (clip) break;
        }
        if (clip) break;
    }
    if (!clip) return nullptr;
    for (const auto& view : clip->subviews()) {
        if (auto table = std::dynamic_pointer_cast<TableView>(view)) return table;
    }
    return nullptr;
}

void VXComboBox::installTableViewDelegateIfNeeded() {
    auto table = popUpTableView();
    if (!table) return;
    auto wanted = tableViewDelegate();
    // Drawing happens often, so this ends the work once the right delegate is in place and avoids
    // a reload on each pass.
    if (table->delegate() == wanted) return;
    table->setDelegate(wanted);
    // The rows already laid out came from the previous delegate; reloading asks the new one for
    // heights and cells. The selected row is then scrolled back into view.
    table->reloadData();
    const auto selected = indexOfSelectedItem();
    if (selected >= 0 && selected != notFound && selected < numberOfItems()) scrollItemAtIndexToTop(selected);
}

void VXComboBox::draw(Rect dirtyRect, GraphicsContext& context) {
    if (isPopUpOpen_) installTableViewDelegateIfNeeded();
    ComboBox::draw(dirtyRect, context);
}
