/*
 * Builds the computer picker's view and window in code and offers both builders to the platform's
 * interface registries under the names the two controllers ask for. A builder receives the
 * controller as its owner, creates the views with fixed frames, and hands the parts back through
 * the owner's outlets. The root view or window is the return value. The two results meet at the
 * window's placeholder, which has the same size as the picker view. Frames count from the bottom
 * left, so a larger y is higher up.
 */
#include <OrvexSDKKit/discovery/detail/ComputerPickerInterfaces.h>

#include <mutex>

#include <OrvexSDKKit/discovery/VXComputerPickerViewController.h>
#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/lists/TableHeaderView.h>
#include <OrvexSDKKit/platform/ui/views/TabViewItem.h>

namespace discoverydetail {

namespace {

using platform::Rect;
using platform::View;
using Mask = View::AutoresizingMask;

// The view builder and the window builder share these sizes: the window content is 408 + 52 = 460
// high, and the strip below the picker holds the buttons.
constexpr double viewWidth = 600;
constexpr double viewHeight = 408;
constexpr double buttonStripHeight = 52;

// The text stays empty here. Labels reached through an outlet get their words from the owner.
std::shared_ptr<platform::TextField> label(Rect frame, bool wrapping) {
    auto field = wrapping ? platform::TextField::wrappingLabelWithString("") : platform::TextField::labelWithString("");
    field->setFrame(frame);
    return field;
}

// Serves as the factory for all four columns. The field leaves 2 points on each side (2 + 96 + 2 =
// 100, 2 + 16 + 2 = 20), and its height fits the table's row height of 20, so change both
// together. Only its width follows the cell.
std::shared_ptr<platform::TableCellView> cellView() {
    auto cell = std::make_shared<platform::TableCellView>(Rect{0, 0, 100, 20});
    auto field = platform::TextField::labelWithString("");
    field->setFrame({2, 2, 96, 16});
    field->setAutoresizingMask(Mask::widthSizable);
    cell->setTextField(field);
    return cell;
}

// The discovery tab: header, search field, the table of computers with its
// column titles, and the progress wheel with its label at the bottom.
std::shared_ptr<View> discoveryTab(Rect frame, VXComputerPickerViewController& owner) {
    auto& outlets = owner.outlets();
    const double width = frame.width(), height = frame.height();
    auto tab = std::make_shared<View>(frame);
    auto image = std::make_shared<platform::ImageView>(Rect{12, height - 44, 32, 32});
    auto header = label({52, height - 58, width - 64, 48}, true);
    auto search = std::make_shared<platform::SearchField>(Rect{width - 212, height - 92, 200, 24});
    search->setSendsSearchStringImmediately(true);
    // Taking a shared pointer to the owner requires that one already exists, so this cannot run
    // from the owner's constructor.
    search->setTarget(owner.shared_from_this());
    search->setAction(VXComputerPickerViewController::searchAction);
    // The rows are stacked from the top by subtraction: the titles start at height - 122, exactly
    // where the scroll view ends (40 + height - 162). Changing one offset means changing its
    // neighbours. The 40 points below are left for the progress wheel and its label.
    auto headerRow = std::make_shared<platform::TableHeaderView>(Rect{12, height - 122, width - 24, 22});
    auto scroll = platform::create<platform::ScrollView>(Rect{12, 40, width - 24, height - 162});
    auto table = std::make_shared<platform::TableView>(Rect{0, 0, width - 24, 0});
    // Columns and cells carry separate identifiers, and nothing here ties one to the other: a cell
    // for "tableColumnBonjourPort" has to be requested as "tableViewItemBonjourPort".
    for (const char* identifier : {"tableColumnBonjourName", "tableColumnBonjourComputerName", "tableColumnBonjourPort",
                                   "tableColumnBonjourProtocol"})
        table->addTableColumn(std::make_shared<platform::TableColumn>(identifier));
    for (const char* identifier : {"tableViewItemBonjourName", "tableViewItemBonjourComputerName",
                                   "tableViewItemBonjourPort", "tableViewItemBonjourProtocol"})
        table->registerCellFactory(identifier, cellView);
    table->setRowHeight(20);
    // The titles sit beside the scroll view rather than inside it, so they stay in place while the
    // rows scroll.
    headerRow->setTableView(table);
    scroll->setHasVerticalScroller(true);
    scroll->setAutohidesScrollers(true);
    scroll->setDocumentView(table);
    auto progress = std::make_shared<platform::ProgressIndicator>(Rect{12, 11, 18, 18});
    progress->setStyle(platform::ProgressIndicator::Style::spinning);
    // The wheel disappears by itself when stopped, but the label does not, so it starts hidden and
    // has to be shown and hidden separately.
    progress->setDisplayedWhenStopped(false);
    auto progressLabel = label({36, 11, 240, 18}, false);
    progressLabel->setHidden(true);
    // The element type is spelled out because the pointers have different types and would not
    // deduce to one list.
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{image, header, search, headerRow, scroll,
                                                                         progress, progressLabel})
        tab->addSubview(view);

    // The title row and the scroll view get no outlet; they are reached only through the view
    // tree.
    outlets.imageViewBonjourHeader = image;
    outlets.textFieldBonjourHeader = header;
    outlets.searchFieldBonjour = search;
    outlets.tableViewBonjour = table;
    outlets.progressIndicatorBonjour = progress;
    outlets.textFieldBonjourProgressLabel = progressLabel;
    return tab;
}

// The custom tab: header and the text box of entries.
std::shared_ptr<View> customTab(Rect frame, VXComputerPickerViewController::Outlets& outlets) {
    const double width = frame.width(), height = frame.height();
    auto tab = std::make_shared<View>(frame);
    auto image = std::make_shared<platform::ImageView>(Rect{12, height - 44, 32, 32});
    auto header = label({52, height - 72, width - 64, 62}, true);
    // The text box ends at height - 80, which leaves 8 points below the header that starts at
    // height - 72.
    auto scroll = platform::create<platform::ScrollView>(Rect{12, 12, width - 24, height - 92});
    auto text = std::make_shared<platform::TextView>(Rect{0, 0, width - 24, height - 92});
    text->setAutoresizingMask(Mask::widthSizable | Mask::heightSizable);
    scroll->setHasVerticalScroller(true);
    scroll->setDocumentView(text);
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{image, header, scroll}) tab->addSubview(view);
    outlets.imageViewCustomHeader = image;
    outlets.textFieldCustomHeader = header;
    outlets.textViewCustom = text;
    return tab;
}

// An owner of another class still gets a usable root, with an empty tab view and no outlets
// filled.
std::shared_ptr<View> buildPickerView(platform::ViewController& owner) {
    auto* controller = dynamic_cast<VXComputerPickerViewController*>(&owner);
    auto root = std::make_shared<View>(Rect{0, 0, viewWidth, viewHeight});
    auto tabs = std::make_shared<platform::TabView>(Rect{10, 4, viewWidth - 20, viewHeight - 8});
    tabs->setAutoresizingMask(Mask::widthSizable | Mask::heightSizable);
    root->addSubview(tabs);
    if (!controller) return root;
    auto& outlets = controller->outlets();
    // Only the size is taken from the tab view, as each tab's view lays out its children from its
    // own origin. The tab view must have its frame before this is read.
    const Rect content{{0, 0}, tabs->contentRect().size};
    auto bonjour = std::make_shared<platform::TabViewItem>(std::string("bonjour"));
    bonjour->setView(discoveryTab(content, *controller));
    auto custom = std::make_shared<platform::TabViewItem>(std::string("custom"));
    custom->setView(customTab(content, outlets));
    tabs->addTabViewItem(bonjour);
    tabs->addTabViewItem(custom);
    tabs->selectTabViewItem(bonjour);
    outlets.tabView = tabs;
    outlets.tabViewItemBonjour = bonjour;
    outlets.tabViewItemCustom = custom;
    return root;
}

std::shared_ptr<platform::Window> buildPickerWindow(platform::WindowController& owner) {
    auto* controller = dynamic_cast<VXComputerPickerWindowController*>(&owner);
    auto window = platform::create<platform::Window>(Rect{0, 0, viewWidth, viewHeight + buttonStripHeight});
    auto content = std::make_shared<View>(Rect{0, 0, viewWidth, viewHeight + buttonStripHeight});
    window->setContentView(content);
    // Covers the window above the button strip, from y = 52 to 460, and grows with the window.
    auto placeholder = std::make_shared<View>(Rect{0, buttonStripHeight, viewWidth, viewHeight});
    placeholder->setAutoresizingMask(Mask::widthSizable | Mask::heightSizable);
    content->addSubview(placeholder);
    // The target is taken from the base class, so the buttons are wired even when the owner is not
    // the picker's own controller; only the outlets need that class.
    auto target = std::static_pointer_cast<platform::Object>(owner.shared_from_this());
    auto cancel = platform::Button::buttonWithTitle("Cancel", target, VXComputerPickerWindowController::cancelAction);
    // Cancel spans x = 400 to 490 and OK 498 to 588, leaving 8 points between them and 12 at the
    // right edge.
    cancel->setFrame({viewWidth - 200, 12, 90, 28});
    // Escape presses Cancel, and Return presses OK below.
    cancel->setKeyEquivalent("\x1b");
    auto ok = platform::Button::buttonWithTitle("OK", target, VXComputerPickerWindowController::okAction);
    ok->setFrame({viewWidth - 102, 12, 90, 28});
    ok->setKeyEquivalent("\r");
    content->addSubview(cancel);
    content->addSubview(ok);
    if (controller) {
        controller->outlets().viewPlaceholder = placeholder;
        controller->outlets().buttonCancel = cancel;
        controller->outlets().buttonOK = ok;
    }
    return window;
}

}  // namespace

// Safe to call repeatedly and from several threads: later callers wait until the first has
// finished. The two names are checked separately, so a host may replace just the view or just the
// window.
void registerComputerPickerInterfaces() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        if (!platform::InterfaceBuilders::contains(VXComputerPickerViewController::interfaceName))
            platform::InterfaceBuilders::add(VXComputerPickerViewController::interfaceName, buildPickerView);
        if (!platform::WindowInterfaceBuilders::contains(VXComputerPickerWindowController::interfaceName))
            platform::WindowInterfaceBuilders::add(VXComputerPickerWindowController::interfaceName, buildPickerWindow);
    });
}

}  // namespace discoverydetail
