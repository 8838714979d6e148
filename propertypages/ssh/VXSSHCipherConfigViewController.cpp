/*
 * Feeds an outline of categories and their ciphers, and writes the user's ticks, resets and drags
 * into those shared objects. The outline pulls children and cells through the data source and
 * delegate methods, while clicks come back through the selectors that registerActions binds. A
 * drag travels as a text of two indexes; validation and acceptance both read it with dragSource
 * and place it with destinationFor, so they agree on what counts as a move. Resets and accepted
 * drops reload the outline, whereas a tick only updates the cipher, as the box already shows it.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherConfigViewController.h>

#include <charconv>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/propertypages/VXPropertyPagesArchiveClasses.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherTableCellViews.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

using Controller = VXSSHCipherConfigViewController;

namespace {

constexpr std::uint64_t dragOperationNone = 0;
constexpr std::uint64_t dragOperationMove = 16;
const platform::Selector resetAction = "buttonResetCipherCategory_action:";
const platform::Selector switchAction = "checkBoxCipherEnabled_action:";
const char* const categoryCellName = "CipherCategoryCell";
const char* const cipherCellName = "CipherCell";

// A failed cast gives null, which is how the callbacks below tell category rows from cipher rows.
// A null item gives null too.
VXSSHCipherCategoryPtr categoryOf(const platform::ObjectPtr& item) {
    return std::dynamic_pointer_cast<VXSSHCipherCategory>(item);
}
VXSSHCipherPtr cipherOf(const platform::ObjectPtr& item) { return std::dynamic_pointer_cast<VXSSHCipher>(item); }

// The lists hold shared pointers, so this finds the very object and not one with equal contents.
// If it is listed twice, the first place counts.
template <class List, class Element>
std::int64_t indexIn(const List& list, const Element& element) {
    for (std::size_t index = 0; index < list.size(); ++index)
        if (list[index] == element) return static_cast<std::int64_t>(index);
    return -1;
}

// Takes the text only as a whole: "12" gives 12, while "", "12x" and a number too large for 64
// bits give nothing. A minus sign is accepted, so a cipher index of -1 gets through here and is
// turned away by destinationFor.
std::optional<std::int64_t> decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Where a dragged cipher came from, as the pasteboard says: what arrives
// there may come from anywhere, so it is only read, never trusted.
struct DragSource {
    std::int64_t category;
    std::int64_t cipher;
};

// Reads the first pasteboard item and asks for exactly one semicolon with a number on both sides.
// "0;2" gives category 0 and cipher 2; "0", ";2" and "0;2;1" give nothing. Whether the indexes fit
// the lists is left to the callers.
std::optional<DragSource> dragSource(const platform::Pasteboard& pasteboard) {
    const auto items = pasteboard.pasteboardItems();
    if (items.empty()) return std::nullopt;
    const auto data = items.front()->dataForType(Controller::QFPasteboardTypeSSHCipher);
    if (!data) return std::nullopt;
    const std::string text = data->toString();
    const auto separator = text.find(';');
    if (separator == std::string::npos || text.find(';', separator + 1) != std::string::npos) return std::nullopt;
    const auto category = decimal(std::string_view(text).substr(0, separator));
    const auto cipher = decimal(std::string_view(text).substr(separator + 1));
    if (!category || !cipher) return std::nullopt;
    return DragSource{*category, *cipher};
}

// The place the cipher ends up at, once it left its old one; none when the
// source names no cipher of the list (a payload is outside input), or the
// move would not change anything or leads outside the list.
std::optional<std::int64_t> destinationFor(std::int64_t source, std::int64_t childIndex, std::int64_t count) {
    if (source < 0 || source >= count) return std::nullopt;
    // childIndex names a gap in the list as it is before the removal, and taking out a cipher
    // above that gap shifts it by one. With 4 ciphers, source 0 and gap 4 give 3, the last place,
    // while source 3 and gap 1 give 1. Gaps 1 and 2 both lie next to source 1 and give 1, which is
    // no move.
    const auto destination = source < childIndex ? childIndex - 1 : childIndex;
    if (destination < 0 || destination == source || destination >= count) return std::nullopt;
    return destination;
}

// A cell of the interface definition; one that is missing or of another
// class breaks the definition, which stops the program.
template <class Cell>
std::shared_ptr<Cell> makeCell(platform::OutlineView& outline, const std::string& identifier, const char* className) {
    const std::string failure = "VXSSHCipherConfigViewController: outlineView.makeView for '" + identifier +
                                "' did not return ";
    auto view = outline.makeView(identifier);
    if (!view) platform::fatal(failure + "any view (nil)");
    // The cast goes by Cell, and className only words the message, so a call has to keep the two
    // in step.
    auto cell = std::dynamic_pointer_cast<Cell>(view);
    if (!cell) platform::fatal(failure + "view of type '" + className + "'");
    return cell;
}

}  // namespace

Controller::VXSSHCipherConfigViewController()
    : platform::ViewController(interfaceName, platform::Bundle::framework()), localizer_(VXBundleLocalizer::main()) {
    registerActions();
}

Controller::VXSSHCipherConfigViewController(platform::ArchiveDecoder& decoder)
    : platform::ViewController(decoder, interfaceName, platform::Bundle::framework()),
      localizer_(VXBundleLocalizer::main()) {
    registerActions();
    // Each pair ties an archive key to the text it fills. For an absent key value_or hands back
    // the current text, so the English one from the field's initializer stays.
    for (auto [key, text] :
         {std::pair{"suffixTextForInsecureCiphers", &suffixTextForInsecureCiphers_},
          std::pair{"insecureCipherTooltipText", &insecureCipherTooltipText_},
          std::pair{"notSupportedByOrvexServerCipherTooltipText", &notSupportedByOrvexServerCipherTooltipText_},
          std::pair{"resetButtonText", &resetButtonText_},
          std::pair{"atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat",
                    &atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat_}})
        *text = decoder.decodeIfPresent<std::string>(key).value_or(*text);
    showsNotSupportedByOrvexServerWarning_ =
        decoder.decodeIfPresent<bool>("showsNotSupportedByOrvexServerWarning").value_or(false);
    // Set on the field and not through setEnabled, so decoding reaches for no outline. An archive
    // without the key gives an enabled editor.
    enabled_ = decoder.decodeIfPresent<bool>("enabled").value_or(true);
}

Controller::VXSSHCipherConfigViewController(std::shared_ptr<VXLocalizer> localizer,
                                            bool showNotSupportedByOrvexServerWarning)
    : platform::ViewController(interfaceName, platform::Bundle::framework()),
      localizer_(std::move(localizer)),
      showsNotSupportedByOrvexServerWarning_(showNotSupportedByOrvexServerWarning) {
    registerActions();
    // Without a localizer the English texts from the field initializers stay.
    if (!localizer_) return;
    insecureCipherTooltipText_ = localizer_->localize(std::string("Warning: Insecure!"));
    resetButtonText_ = localizer_->localize(std::string("Reset"));
    // Passing "%@" for {0} keeps a slot in the localized text, which validateConfig later fills
    // with the category's name.
    atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat_ = localizer_->localizeDotNETFormatString(
        "At least one {0} algorithm needs to be enabled.", {"%@"});
    // With the warning off this text stays English, so a host that turns the warning on later sets
    // a translated text along with it.
    if (showNotSupportedByOrvexServerWarning)
        notSupportedByOrvexServerCipherTooltipText_ = localizer_->localize(
            std::string("Warning: Not supported by Orvex Server!"));
}

// Binds the outlet and action names to this object. The closures capture plain this, because
// shared_from_this cannot be used while a constructor runs, and so they must not be called after
// the controller is gone.
void Controller::registerActions() {
    vx_registerPropertyPagesArchiveClasses();
    platform::InterfaceFile::registerOutlet<platform::OutlineView>(*this, "outlineView",
                                                                   [this](auto view) { setOutlineView(view); });
    const auto senderOf = [](const platform::Arguments& arguments) {
        // This form of any_cast gives null instead of throwing. The argument must hold exactly an
        // ObjectPtr: a shared pointer to a derived class does not match and counts as no sender.
        const auto* sender = arguments.empty() ? nullptr : std::any_cast<platform::ObjectPtr>(&arguments[0]);
        return sender ? *sender : nullptr;
    };
    registerSelector(resetAction, [this, senderOf](const platform::Arguments& arguments) {
        buttonResetCipherCategory_action(senderOf(arguments));
        return std::any{};
    });
    registerSelector(switchAction, [this, senderOf](const platform::Arguments& arguments) {
        checkBoxCipherEnabled_action(senderOf(arguments));
        return std::any{};
    });
}

void Controller::loadView() {
    platform::ViewController::loadView();
    // shared_from_this needs a controller that a shared pointer already owns, so this link cannot
    // move into a constructor. The view keeps it weakly, which avoids an ownership cycle.
    if (auto root = std::dynamic_pointer_cast<VXSSHCipherConfigView>(view()))
        root->setViewController(std::static_pointer_cast<Controller>(shared_from_this()));
}

void Controller::viewDidLoad() {
    auto outline = outlineView();
    if (!outline) return;
    // The same type that outlineViewWriteItemsToPasteboard writes, so a row dragged out of the
    // outline can be dropped back on it.
    outline->registerForDraggedTypes({QFPasteboardTypeSSHCipher});
    outline->setDraggingDestinationFeedbackStyle(0);
    outline->sizeToFit();
}

void Controller::setCiphers(std::vector<VXSSHCipherCategoryPtr> ciphers) {
    auto outline = outlineView();
    if (outline) {
        // Detached while the list is exchanged, so the outline cannot ask this controller about
        // rows of the old list halfway through.
        outline->setDelegate(nullptr);
        outline->setOutlineDataSource(nullptr);
    }
    ciphers_ = std::move(ciphers);
    // viewDidLoad does not attach a list stored this early, so the host sets the ciphers again
    // once the view is loaded.
    if (!outline) return;
    auto self = std::static_pointer_cast<Controller>(shared_from_this());
    outline->setDelegate(self);
    outline->setOutlineDataSource(self);
    outline->reloadOutline();
    // Comes after the reload, in which the outline gets to know the new categories.
    for (const auto& category : ciphers_) outline->expandItem(category, true);
}

void Controller::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (auto outline = outlineView()) {
        outline->setEnabled(enabled);
        // The cells read enabled() when they are filled, so the reload carries the new state into
        // their texts, buttons and boxes.
        outline->reloadOutline();
    }
}

std::int64_t Controller::indexOfCategory(const VXSSHCipherCategoryPtr& category) const {
    return indexIn(ciphers_, category);
}

VXSSHCipherCategoryPtr Controller::parentCategory(const platform::ObjectPtr& item) const {
    auto outline = outlineView();
    if (!item || !outline) return nullptr;
    // A category row gives null here, since categories are only handed out as children of the
    // root.
    return categoryOf(outline->parentForItem(item));
}

std::shared_ptr<const VXSSHCipherConfigValidationResult> Controller::validateConfig() const {
    // Allocated once and deliberately not freed, so the shared result stays usable while static
    // objects are destroyed at exit. Plain new is needed because the constructor is private and
    // make_shared is no friend.
    static const auto& valid = *new std::shared_ptr<const VXSSHCipherConfigValidationResult>(
        new VXSSHCipherConfigValidationResult(true));
    for (const auto& category : ciphers_) {
        // Null entries are skipped. A category without any ciphers also counts zero and makes the
        // configuration invalid.
        if (category && category->numberOfEnabledCiphers() == 0)
            return std::shared_ptr<const VXSSHCipherConfigValidationResult>(new VXSSHCipherConfigValidationResult(
                false,
                platform::formatString(atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat(), {category->name()})));
    }
    return valid;
}

void Controller::buttonResetCipherCategory_action(const std::shared_ptr<platform::Object>& sender) {
    auto outline = outlineView();
    if (!enabled() || !outline) return;
    // The category is found through the row the button sits in, so the button carries no reference
    // to it. A row that holds a cipher casts to null and is ignored.
    auto category = categoryOf(
        outline->itemAtRow(outline->rowForView(std::dynamic_pointer_cast<platform::View>(sender))));
    if (!category) return;
    category->resetToDefaults();
    // A reset can change the order, the membership and several flags at once, so all rows are read
    // again.
    outline->reloadOutline();
}

void Controller::checkBoxCipherEnabled_action(const std::shared_ptr<platform::Object>& sender) {
    auto outline = outlineView();
    auto box = std::dynamic_pointer_cast<platform::Button>(sender);
    if (!enabled() || !outline || !box) return;
    const auto row = outline->rowForView(box);
    if (row < 0) return;
    auto item = outline->itemAtRow(row);
    auto cipher = cipherOf(item);
    auto category = parentCategory(item);
    if (!cipher || !category) return;
    // The box has already switched when its action runs: its state is what the user wants, while
    // the cipher still holds the old value.
    if (box->state() == platform::controlStateOn) {
        cipher->setEnabled(true);
        return;
    }
    // The cipher being switched off is still part of this count, as its flag is cleared only at
    // the end. With two enabled the count is 2 and the change goes through; with one it is 1 and
    // is undone.
    if (category->numberOfEnabledCiphers() <= 1) {
        // The last one stays on.
        box->setState(platform::controlStateOn);
        // Told only after the box is back on, so the delegate finds box and cipher in agreement.
        if (auto delegate = this->delegate())
            delegate->cipherConfigViewControllerDidPreventDisableOfCipher(*this, cipher, category);
        return;
    }
    cipher->setEnabled(false);
}

std::int64_t Controller::outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) {
    // A null item stands for the root, whose children are the categories. Ciphers have no children
    // and report 0.
    if (!item) return static_cast<std::int64_t>(ciphers_.size());
    auto category = categoryOf(item);
    return category ? static_cast<std::int64_t>(category->ciphers().size()) : 0;
}

platform::ObjectPtr Controller::outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                                       const platform::ObjectPtr& item) {
    // An index outside the list gives null here, unlike VXSSHCipherCategory::cipher, which stops
    // the program.
    if (index < 0) return nullptr;
    const auto position = static_cast<std::size_t>(index);
    if (!item) return position < ciphers_.size() ? ciphers_[position] : nullptr;
    auto category = categoryOf(item);
    if (!category || position >= category->ciphers().size()) return nullptr;
    return category->ciphers()[position];
}

bool Controller::outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr& item) {
    return categoryOf(item) != nullptr;
}

bool Controller::outlineViewIsGroupItem(platform::OutlineView&, const platform::ObjectPtr& item) {
    return categoryOf(item) != nullptr;
}

std::shared_ptr<platform::View> Controller::outlineViewViewForItem(platform::OutlineView& outline,
                                                                   const platform::ObjectPtr& item) {
    if (auto category = categoryOf(item)) return categoryCell(outline, *category);
    if (auto cipher = cipherOf(item)) return cipherCell(outline, *cipher);
    return nullptr;
}

std::shared_ptr<platform::View> Controller::categoryCell(platform::OutlineView& outline,
                                                         const VXSSHCipherCategory& category) {
    auto cell = makeCell<VXSSHCipherCategoryTableCellView>(outline, categoryCellName,
                                                           "VXSSHCipherCategoryTableCellView");
    // A cell may lack the text or the button, and then only that part is skipped. The values are
    // written on each call, so a cell handed out again shows nothing of an earlier row.
    if (auto text = cell->textField()) {
        text->setEnabled(enabled());
        text->setStringValue(category.name());
    }
    if (auto reset = cell->buttonReset()) {
        reset->setEnabled(enabled());
        reset->setTitle(resetButtonText());
        reset->setTarget(shared_from_this());
        // The name registered in registerActions, which leads the click to
        // buttonResetCipherCategory_action with the button as sender.
        reset->setAction(resetAction);
    }
    return cell;
}

std::shared_ptr<platform::View> Controller::cipherCell(platform::OutlineView& outline, const VXSSHCipher& cipher) {
    auto cell = makeCell<VXSSHCipherTableCellView>(outline, cipherCellName, "VXSSHCipherTableCellView");
    std::string title = cipher.name();
    if (!cipher.secure()) title += suffixTextForInsecureCiphers();
    // The lines build up in a fixed order: title with its suffix, identifier, then the server
    // warning and the insecurity warning, each after an empty line. A secure, supported cipher
    // gets just the first two lines.
    std::string toolTip = title + "\n" + cipher.identifier();
    if (showsNotSupportedByOrvexServerWarning() && !cipher.supportedByOrvexServer())
        toolTip += "\n\n" + notSupportedByOrvexServerCipherTooltipText();
    if (!cipher.secure()) toolTip += "\n\n" + insecureCipherTooltipText();
    if (auto box = cell->checkBox()) {
        box->setTitle(title);
        box->setToolTip(toolTip);
        box->setEnabled(enabled());
        // Filling the box from the cipher is what makes a reset visible after the reload.
        box->setState(cipher.enabled() ? platform::controlStateOn : platform::controlStateOff);
        box->setTarget(shared_from_this());
        box->setAction(switchAction);
    }
    return cell;
}

bool Controller::outlineViewWriteItemsToPasteboard(platform::OutlineView&,
                                                   const std::vector<platform::ObjectPtr>& items,
                                                   platform::Pasteboard& pasteboard) {
    // The payload has room for one pair of indexes, so a drag of several rows is refused.
    if (items.size() != 1 || !enabled()) return false;
    auto cipher = cipherOf(items.front());
    auto category = parentCategory(items.front());
    const auto categoryIndex = indexOfCategory(category);
    // Category rows end here because they are no ciphers, which leaves the order of the categories
    // fixed.
    if (!cipher || categoryIndex < 0) return false;
    const auto cipherIndex = indexIn(category->ciphers(), cipher);
    if (cipherIndex < 0) return false;
    auto item = std::make_shared<platform::PasteboardItem>();
    // "1;3" means the fourth cipher of the second category. The indexes describe the lists at the
    // start of the drag and hold only as long as the order stays the same.
    item->setData(platform::Data::fromString(std::to_string(categoryIndex) + ";" + std::to_string(cipherIndex)),
                  QFPasteboardTypeSSHCipher);
    // Emptied first so that the new item is the front one, which is the one dragSource reads.
    pasteboard.clearContents();
    pasteboard.writeObjects({item});
    return true;
}

std::uint64_t Controller::outlineViewValidateDrop(platform::OutlineView& outline,
                                                  const platform::Pasteboard& draggingPasteboard,
                                                  const platform::ObjectPtr& proposedItem,
                                                  std::int64_t proposedChildIndex) {
    if (!proposedItem || !enabled()) return dragOperationNone;
    const auto source = dragSource(draggingPasteboard);
    if (!source) return dragOperationNone;
    VXSSHCipherCategoryPtr target = categoryOf(proposedItem);
    std::int64_t childIndex = proposedChildIndex;
    if (!target) {
        // Onto a cipher row: only onto the last one of the dragged cipher's
        // own category, which means after it.
        auto cipher = cipherOf(proposedItem);
        auto parent = parentCategory(proposedItem);
        // The test for an empty list has to stand before back(), which is undefined on an empty
        // vector.
        if (!cipher || !parent || indexOfCategory(parent) != source->category || parent->ciphers().empty() ||
            parent->ciphers().back() != cipher)
            return dragOperationNone;
        target = parent;
        childIndex = static_cast<std::int64_t>(parent->ciphers().size());
        // Points the outline at the gap after the last cipher, because outlineViewAcceptDrop takes
        // only a category as its item. With 3 ciphers, dropping the first one on the last row
        // becomes gap 3 and ends at place 2.
        outline.setDropItem(target, childIndex);
    }
    // The source index means a place in its own category only, so a drop on another one is
    // refused.
    if (indexOfCategory(target) != source->category) return dragOperationNone;
    const auto count = static_cast<std::int64_t>(target->ciphers().size());
    return destinationFor(source->cipher, childIndex, count) ? dragOperationMove : dragOperationNone;
}

bool Controller::outlineViewAcceptDrop(platform::OutlineView& outline, const platform::Pasteboard& draggingPasteboard,
                                       const platform::ObjectPtr& item, std::int64_t childIndex) {
    auto category = categoryOf(item);
    if (!enabled() || !category) return false;
    // Read and checked afresh instead of relying on the earlier validation, since an index outside
    // the list would stop the program in cipher or removeCipher.
    const auto source = dragSource(draggingPasteboard);
    if (!source || indexOfCategory(category) != source->category) return false;
    const auto count = static_cast<std::int64_t>(category->ciphers().size());
    const auto destination = destinationFor(source->cipher, childIndex, count);
    if (!destination) return false;
    outline.beginUpdates();
    // Held here so that the cipher survives the removal even if no other list refers to it.
    auto cipher = category->cipher(source->cipher);
    category->removeCipher(source->cipher);
    // The destination is counted without the moved cipher, so the removal has to come first. In A
    // B C D, source 0 with childIndex 3 gives destination 2: the removal leaves B C D and the
    // insertion makes B C A D. The largest destination, count - 1, is the end of the shortened
    // list, where insertCipher appends.
    category->insertCipher(cipher, *destination);
    outline.reloadOutline();
    outline.endUpdates();
    return true;
}
