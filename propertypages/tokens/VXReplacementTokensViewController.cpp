/*
 * Feeds a token tree to an outline and turns clicks and keys into a chosen token. viewDidLoad
 * makes this object the outline's target, delegate, data source and input delegate, then loads the
 * rows and selects a first token. Clicks and Return meet in activate, which toggles a group or
 * passes a leaf to choose. That runs the blink in two timed steps on the main run loop, then tells
 * the delegate to close and which token was picked. The outline and the delegate are both held
 * weakly and looked up at each use.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensViewController.h>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/propertypages/VXPropertyPagesArchiveClasses.h>

using Controller = VXReplacementTokensViewController;

namespace {

// Seconds for each of the two steps in choose, so a token is reported about 0.2 s after the click.
constexpr double blinkStep = 0.1;

// Null for a null item or one that is no token, so callers need only one check.
VXReplacementTokenPtr tokenOf(const platform::ObjectPtr& item) {
    return std::dynamic_pointer_cast<VXReplacementToken>(item);
}

}  // namespace

// The archive classes, the outlet and the click selector are registered here so that they are
// known before viewDidLoad relies on the outline.
Controller::VXReplacementTokensViewController(std::vector<VXReplacementTokenPtr> tokens)
    : platform::ViewController(interfaceName, platform::Bundle::framework()), tokens_(std::move(tokens)) {
    vx_registerPropertyPagesArchiveClasses();
    platform::InterfaceFile::registerOutlet<VXReplacementTokensOutlineView>(
        *this, "outlineView", [this](auto outline) { setOutlineView(outline); });
    registerSelector("outlineViewDidClick:", [this](const platform::Arguments& arguments) {
        const auto* sender = arguments.empty() ? nullptr : std::any_cast<platform::ObjectPtr>(&arguments[0]);
        outlineViewDidClick(sender ? *sender : nullptr);
        return std::any{};
    });
}

// The outline can outlive this controller if others hold it, so its links back are cleared.
Controller::~VXReplacementTokensViewController() {
    if (auto outline = outlineView()) {
        outline->setDelegate(nullptr);
        outline->setOutlineDataSource(nullptr);
        outline->setInputDelegate(nullptr);
        outline->setTarget(nullptr);
    }
}

void Controller::viewDidLoad() {
    // A second call would reload the outline and throw away the user's selection.
    if (didLoad_) return;
    didLoad_ = true;
    auto outline = outlineView();
    if (!outline) return;
    auto self = std::static_pointer_cast<Controller>(shared_from_this());
    outline->setTarget(self);
    outline->setAction("outlineViewDidClick:");
    outline->setDelegate(self);
    outline->setOutlineDataSource(self);
    outline->setInputDelegate(self);
    // The order matters: the reload needs the data source, and selecting a token needs its row to
    // exist.
    outline->reloadOutline();
    selectFirstSelectableToken();
}

// A null item stands for the invisible root, whose children are the top-level tokens. An item that
// is no token has none.
std::int64_t Controller::outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) {
    if (!item) return static_cast<std::int64_t>(tokens_.size());
    auto token = tokenOf(item);
    return token ? static_cast<std::int64_t>(token->children().size()) : 0;
}

platform::ObjectPtr Controller::outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                                       const platform::ObjectPtr& item) {
    const auto children = item ? (tokenOf(item) ? tokenOf(item)->children() : std::vector<VXReplacementTokenPtr>{})
                               : tokens_;
    // An index outside the children gives null rather than reading past the end.
    if (index < 0 || index >= static_cast<std::int64_t>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

bool Controller::outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr& item) {
    auto token = tokenOf(item);
    return token && !token->children().empty();
}

bool Controller::outlineViewShouldExpandItem(platform::OutlineView& outline, const platform::ObjectPtr& item) {
    return outlineViewIsItemExpandable(outline, item);
}

bool Controller::outlineViewShouldSelectItem(platform::OutlineView&, const platform::ObjectPtr& item) {
    auto token = tokenOf(item);
    return token && vx_isSelectableReplacementToken(*token);
}

// A separator row is 10 high, any other row 22.
double Controller::outlineViewHeightOfRowByItem(platform::OutlineView&, const platform::ObjectPtr& item) {
    auto token = tokenOf(item);
    return token && token->isSeparator() ? 10 : 22;
}

std::shared_ptr<platform::View> Controller::outlineViewViewForItem(platform::OutlineView& outline,
                                                                   const platform::ObjectPtr& item) {
    auto token = tokenOf(item);
    if (!token) platform::fatal("Unknown type of item");
    auto picture = vx_replacementTokenPicture(*token);
    // The picture is tested first, so SeparatorCell is used only for a separator without one.
    const std::string identifier = picture ? "DataCellWithImage" : token->isSeparator() ? "SeparatorCell" : "DataCell";
    auto cell = std::dynamic_pointer_cast<platform::TableCellView>(outline.makeView(identifier));
    if (!cell) platform::fatal("Failed to make view for identifier \"" + identifier + "\"");
    if (token->isSeparator()) return cell;
    if (auto image = cell->imageView()) image->setImage(picture);
    if (auto text = cell->textField()) text->setStringValue(token->displayName());
    return cell;
}

VXReplacementTokenPtr Controller::selectedToken() const {
    auto outline = outlineView();
    return outline ? tokenOf(outline->itemAtRow(outline->selectedRow())) : nullptr;
}

void Controller::setSelectedToken(const VXReplacementTokenPtr& token) {
    auto outline = outlineView();
    if (!outline) return;
    if (!token) {
        outline->deselectAll();
        return;
    }
    // A negative row means that the outline does not show the token now, for example inside a
    // collapsed group; the selection then stays as it is.
    const auto row = outline->rowForItem(token);
    if (row < 0) return;
    outline->setSelectedRow(row);
    outline->scrollRowToVisible(row);
}

VXReplacementTokenPtr Controller::clickedToken() const {
    auto outline = outlineView();
    return outline ? tokenOf(outline->itemAtRow(outline->clickedRow())) : nullptr;
}

void Controller::outlineViewDidClick(const std::shared_ptr<platform::Object>&) {
    if (auto token = clickedToken()) activate(token);
}

// Common end of a click and of Return. A token with children toggles its group and is never
// reported; a separator does nothing; any other token is chosen.
void Controller::activate(const VXReplacementTokenPtr& token) {
    auto outline = outlineView();
    if (!outline || !token) return;
    if (!token->children().empty()) {
        if (outline->isItemExpanded(token))
            outline->collapseItem(token);
        else
            outline->expandItem(token);
        return;
    }
    if (token->isSeparator()) return;
    choose(token);
}

// With a click at 0 s the row is deselected at once, selected again at 0.1 s, and at 0.2 s the
// delegate is told to close and then given the token. Called only from activate, which has checked
// the outline.
void Controller::choose(const VXReplacementTokenPtr& token) {
    auto outline = outlineView();
    // Keys and hovering must not move the selection while the row blinks.
    outline->setInputDelegate(nullptr);
    outline->deselectAll();
    std::weak_ptr<Controller> weak = std::static_pointer_cast<Controller>(shared_from_this());
    // The timers hold the controller weakly, so a pending blink does not keep it alive; if it goes
    // away meanwhile, nothing is reported. The token is held strongly and stays valid until then.
    platform::RunLoop::main().schedule(blinkStep, [weak, token] {
        auto self = weak.lock();
        if (!self) return;
        self->setSelectedToken(token);
        platform::RunLoop::main().schedule(blinkStep, [weak, token] {
            auto controller = weak.lock();
            if (!controller) return;
            if (auto delegate = controller->delegate()) {
                delegate->tokensViewControllerShouldClose(*controller);
                delegate->tokensViewControllerDidSelectToken(*controller, token);
            }
            // Gives keys and hovering back, so that the outline works again if it is shown once
            // more.
            if (auto outline = controller->outlineView()) outline->setInputDelegate(controller);
        });
    });
}

void Controller::activateSelectedToken() {
    if (auto token = selectedToken()) activate(token);
}

void Controller::closePicker() {
    if (auto delegate = this->delegate()) delegate->tokensViewControllerShouldClose(*this);
}

// Looks only at the top-level tokens, not inside groups. If none qualifies, the selection is
// cleared.
void Controller::selectFirstSelectableToken() {
    for (const auto& token : tokens_)
        if (token && vx_isSelectableReplacementToken(*token)) return setSelectedToken(token);
    setSelectedToken(nullptr);
}

void Controller::selectLastSelectableToken() {
    for (auto it = tokens_.rbegin(); it != tokens_.rend(); ++it)
        if (*it && vx_isSelectableReplacementToken(**it)) return setSelectedToken(*it);
    setSelectedToken(nullptr);
}

// With rows A, separator, B and A selected, direction 1 passes row 1 and selects B in row 2. At
// either end the loop runs out and the selection stays, without wrapping round. It walks visible
// rows, so children of expanded groups are included.
void Controller::selectFollowingToken(int direction) {
    auto outline = outlineView();
    if (!outline) return;
    for (auto row = outline->selectedRow() + direction; row >= 0 && row < outline->numberOfRows(); row += direction) {
        auto token = tokenOf(outline->itemAtRow(row));
        if (token && !token->isSeparator()) return setSelectedToken(token);
    }
}

// With no row selected, moving up starts from the last selectable top-level token; selectNextToken
// starts from the first.
void Controller::selectPreviousToken() {
    auto outline = outlineView();
    if (outline && outline->selectedRow() >= 0)
        selectFollowingToken(-1);
    else
        selectLastSelectableToken();
}

void Controller::selectNextToken() {
    auto outline = outlineView();
    if (outline && outline->selectedRow() >= 0)
        selectFollowingToken(1);
    else
        selectFirstSelectableToken();
}
